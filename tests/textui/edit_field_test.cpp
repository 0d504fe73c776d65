// The input field: every edit kind's filter and conversion, the editing keys, the Ctrl colour.
#include <gtest/gtest.h>

#include <cstring>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/console.h"
#include "textui/edit_field.h"

namespace quendix {
namespace {

using EditFieldTest = ScreenTest;

// Drives EditField through scripted keys and checks what it leaves behind: the text, the key that
// ended it, the saved flag and, where it matters, the screen. Keys are queued first, because the
// call only returns once a key ends the field. An Edit carries the outcome; saved starts at 1 and
// turns 0 when the text is changed. The cursor and scroll offset live in TheEditFieldState, which
// outlasts a call, so tests that depend on them set or reset it first.
struct Edit {
  std::string text;
  int key = 0;
  std::int16_t saved = 1;
};

// Edits text at (10, 20) with the keys already scripted.
Edit RunField(const std::string& text, int width, int kind) {
  Edit edit{text};
  // EditField changes text and saved in place, and its return value is the key that ended the
  // field.
  edit.key = EditField(edit.text, 10, 20, width, kind, edit.saved);
  return edit;
}

struct FilterCase {
  int kind;
  std::string typed;
  std::string result;
};

TEST_F(EditFieldTest, EachKindFiltersAndConverts) {
  // The filters judge single characters, not the whole entry: "1.5E-3e+x" loses only its x and is
  // still no number. A name drops the leading 1 of "1ab9-" but keeps the later 9. The literal
  // "a\xE3" "b" is split because the b would otherwise be read as part of the hex escape.
  const FilterCase cases[] = {
      {kEditName, "1ab9-", "AB9"},
      {kEditName, "x1_y", "X1Y"},
      {kEditDigits, "1-2.3a", "123"},
      {kEditText, "a!;~\x82", "a!;~\x82"},
      {kEditScriptUpper, "ab!;", "AB\xAE\xE3"},
      {kEditScriptLine, "!%&';@\\`{|}~", "\xAE\xEF\xFE\xF8\xE3\xAF\x1E\xFB\x11\x1F\x10\xFD"},
      {kEditReal, "1.5E-3e+x", "1.5E-3e+"},
      {kEditDirectory, "9c:\\work\xE9", "C:\\WORK"},
      {kEditYesNo, "xyn", "YN"},
      {kEditYesNo, "n", "N"},
      {kEditSearch, "a;b", "a\xE3" "b"},
      {7, "a;\xB0", "a;\xB0"},
  };
  for (const FilterCase& c : cases) {
    // Each case starts from a fresh cursor and offset, so none depends on the case before it.
    TheEditFieldState() = EditFieldState{};
    HeadlessType(c.typed);
    HeadlessKey(kKeyEnter);
    Edit edit = RunField("", 20, c.kind);
    EXPECT_EQ(edit.text, c.result) << "kind " << c.kind << " typed " << c.typed;
    EXPECT_EQ(edit.key, kKeyEnter);
  }
}

TEST_F(EditFieldTest, ANameStartsWithALetterAndIsUpperCase) {
  // Home puts the cursor at column 0, where the digit is refused. The x is then still the first
  // character, is raised to X and goes in before ABC.
  HeadlessExtendedKey(kKeyHome);
  HeadlessType("1x");
  HeadlessKey(kKeyEnter);
  Edit edit = RunField("ABC", 8, kEditName);
  EXPECT_EQ(edit.text, "XABC");
  EXPECT_EQ(edit.saved, 0);
}

TEST_F(EditFieldTest, AFullFieldDropsItsLastCharacter) {
  HeadlessType("Z");
  HeadlessExtendedKey(kKeyLeft);
  HeadlessExtendedKey(kKeyLeft);
  // The third Left brings the cursor to column 5, between E and F. M pushes the rest to the right
  // and the character in the eighth cell falls off, so the result does not tell whether Z ever got
  // in.
  HeadlessExtendedKey(kKeyLeft);
  HeadlessType("M");
  HeadlessKey(kKeyEnter);
  Edit edit = RunField("ABCDEFGH", 8, kEditName);
  EXPECT_EQ(edit.text, "ABCDEMFG");
}

TEST_F(EditFieldTest, DelJoinsAcrossARunOfBlanks) {
  HeadlessExtendedKey(kKeyHome);
  // The cursor now stands on the first of four blanks, and one Del takes them all.
  HeadlessExtendedKey(kKeyRight);
  HeadlessExtendedKey(kKeyDel);
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunField("A    B", 10, kEditText).text, "AB");
}

TEST_F(EditFieldTest, DelStopsAfterFourAndAfterANonBlank) {
  HeadlessExtendedKey(kKeyHome);
  HeadlessExtendedKey(kKeyRight);
  HeadlessExtendedKey(kKeyDel);
  HeadlessKey(kKeyEnter);
  // Of the six blanks one Del takes four, which leaves two.
  EXPECT_EQ(RunField("A      B", 10, kEditText).text, "A  B");
  HeadlessExtendedKey(kKeyHome);
  // Here Del stands on the A. It removes that one character and does not go on into a run.
  HeadlessExtendedKey(kKeyDel);
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunField("AB  C", 10, kEditText).text, "B  C");
}

TEST_F(EditFieldTest, DelOnlyBeforeBlanksReturnsDelUnchanged) {
  // The cursor starts behind the C with nothing but blanks ahead, so Del ends the field by itself
  // and no Enter is scripted.
  HeadlessExtendedKey(kKeyDel);
  Edit edit = RunField("ABC", 10, kEditText);
  EXPECT_EQ(edit.key, kKeyDel);
  EXPECT_EQ(edit.text, "ABC");
  EXPECT_EQ(edit.saved, 1);
}

TEST_F(EditFieldTest, BackspaceRemovesARunOfBlanks) {
  HeadlessExtendedKey(kKeyHome);
  // At column 0 there is nothing to the left: the key is swallowed, and the text does not count as
  // changed.
  HeadlessKey(kKeyBackspace);
  HeadlessKey(kKeyEnter);
  Edit unchanged = RunField("ABC", 10, kEditText);
  EXPECT_EQ(unchanged.text, "ABC");
  EXPECT_EQ(unchanged.saved, 1);
  EXPECT_EQ(unchanged.key, kKeyEnter);
  // Home goes to the first non-blank: the X after the four blanks.
  HeadlessExtendedKey(kKeyHome);
  HeadlessKey(kKeyBackspace);
  HeadlessKey(kKeyEnter);
  Edit joined = RunField("    X", 10, kEditText);
  EXPECT_EQ(joined.text, "X");
  EXPECT_EQ(joined.saved, 0);
  // With no cursor key before it, Backspace works from the end of the text, where an ordinary
  // field starts.
  HeadlessKey(kKeyBackspace);
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunField("AB", 10, kEditText).text, "A");
}

TEST_F(EditFieldTest, CursorKeysMoveWithinTheField) {
  // Ctrl with an arrow moves four columns. From 6 the cursor goes to 2, giving "ab1cdef", and End
  // appends the 2. Home, Ctrl-Right and Right then lead to 0, 4 and 5, where the 3 goes in.
  HeadlessExtendedKey(kKeyCtrlLeft);
  HeadlessType("1");
  HeadlessExtendedKey(kKeyEnd);
  HeadlessType("2");
  HeadlessExtendedKey(kKeyHome);
  HeadlessExtendedKey(kKeyCtrlRight);
  HeadlessExtendedKey(kKeyRight);
  HeadlessType("3");
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunField("abcdef", 12, kEditText).text, "ab1cd3ef2");
}

TEST_F(EditFieldTest, EndOnAFullFieldLandsOnTheLastCharacter) {
  HeadlessExtendedKey(kKeyEnd);
  // End stops at column 3 as there is no cell behind the D. The Z is inserted there and pushes the
  // D out.
  HeadlessType("Z");
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunField("ABCD", 4, kEditName).text, "ABCZ");
}

TEST_F(EditFieldTest, AFieldWithoutCellsTakesNoCharacter) {
  HeadlessExtendedKey(kKeyEnd);
  HeadlessType("x");
  // With no text ahead, Del ends the field, which is why the key checked below is Del and not
  // Enter.
  HeadlessExtendedKey(kKeyDel);
  HeadlessKey(kKeyBackspace);
  HeadlessKey(kKeyEnter);
  Edit edit = RunField("", 0, kEditText);
  EXPECT_EQ(edit.text, "");
  EXPECT_EQ(edit.key, kKeyDel);
  EXPECT_EQ(TheEditFieldState().cursor, 0);
}

TEST_F(EditFieldTest, KeysThatEndTheField) {
  struct Case {
    int kind;
    // Chooses how the code is scripted, since the same number means one thing as a character and
    // another as a scan code.
    bool extended;
    int code;
    int result;
  } cases[] = {
      {kEditText, false, 27, kKeyEsc},      {kEditText, false, 10, kKeyCtrlEnter},
      {kEditText, false, 11, kKeyFieldCtrlK}, {kEditText, false, 12, kKeyFieldCtrlL},
      {kEditText, false, 15, kKeyFieldCtrlO}, {kEditText, false, 5, kKeyEnter},
      {kEditScriptLine, false, 5, kKeyF1},  {kEditText, true, kKeyIns, kKeyIns},
      {kEditText, true, kKeyF2, kKeyF2},    {kEditText, true, kKeyUp, kKeyUp},
      {kEditText, true, kKeyPgDn, kKeyPgDn}, {kEditText, true, kKeyF12, kKeyF12},
      {kEditText, false, 1, kKeyUp},        {kEditText, false, 4, kKeyDown},
  };
  // Code 5 appears twice in the table: it ends a script line as F1 and other text as Enter. The
  // plain codes 1 and 4 come back as Up and Down.
  for (const Case& c : cases) {
    TheEditFieldState() = EditFieldState{};
    if (c.extended) {
      HeadlessExtendedKey(static_cast<std::uint8_t>(c.code));
    } else {
      HeadlessKey(static_cast<std::uint8_t>(c.code));
    }
    EXPECT_EQ(RunField("ab", 10, c.kind).key, c.result) << c.code;
  }
}

TEST_F(EditFieldTest, IgnoredKeysLeaveTheTextAlone) {
  HeadlessExtendedKey(30);  // a scan code below F1
  HeadlessKey(7);           // a control code of no meaning
  HeadlessKey(kKeyTab);     // Tab outside the script editor
  HeadlessKey(kKeyEnter);
  Edit edit = RunField("ab", 10, kEditText);
  EXPECT_EQ(edit.text, "ab");
  // An ignored key must not mark the text as changed.
  EXPECT_EQ(edit.saved, 1);
}

TEST_F(EditFieldTest, CtrlYClearsAFieldButNotAScriptLine) {
  // 25 is the character code of Ctrl-Y. The returned key is the same for both kinds, so for a
  // script line the caller has to decide what becomes of the text.
  HeadlessKey(25);
  Edit cleared = RunField("hello", 10, kEditText);
  EXPECT_EQ(cleared.key, kKeyFieldCtrlY);
  EXPECT_EQ(cleared.text, "");
  EXPECT_EQ(cleared.saved, 0);
  HeadlessKey(25);
  Edit kept = RunField("hello", 100, kEditScriptLine);
  EXPECT_EQ(kept.key, kKeyFieldCtrlY);
  EXPECT_EQ(kept.text, "hello");
  EXPECT_EQ(kept.saved, 1);
}

TEST_F(EditFieldTest, TheFieldIsDrawnWhileEditingAndPlainAfter) {
  std::string during;
  std::uint8_t fieldAttr = 0, cursorAttr = 0;
  // Runs at each wait for a key, the only time the editing colours can be seen; the screen is
  // plain again once EditField returns.
  ObserveEachWait([&] {
    during = RowText(20, 10, 17);
    fieldAttr = AttrAt(10, 20);
    // The text fills columns 10 and 11, so the cursor cell is column 12.
    cursorAttr = AttrAt(12, 20);
  });
  HeadlessKey(kKeyEnter);
  Edit edit = RunField("AB", 8, kEditName);
  EXPECT_EQ(during, "AB      ");
  EXPECT_EQ(fieldAttr, 0x59);
  EXPECT_EQ(cursorAttr, 0xDB);
  EXPECT_TRUE(RowHasAttribute(20, 10, 17, 0x7A));
  // The field is columns 10 to 17, and the cell after it must not be recoloured.
  EXPECT_NE(AttrAt(18, 20), 0x7A);
  EXPECT_EQ(edit.text, "AB");
}

TEST_F(EditFieldTest, HoldingCtrlRecoloursTheFieldWithoutAKey) {
  std::vector<std::uint8_t> colours;
  ObserveEachWait([&] { colours.push_back(AttrAt(10, 20)); });
  HeadlessCtrl(true);
  HeadlessCtrl(false);
  HeadlessKey(kKeyEnter);
  Edit edit = RunField("AB", 8, kEditName);
  // One entry for each wait: before Ctrl, with Ctrl down, and after its release. A Ctrl change
  // ends a wait but not the field.
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0], 0x59);
  EXPECT_EQ(colours[1], 0x5F);
  EXPECT_EQ(colours[2], 0x59);
  EXPECT_EQ(edit.key, kKeyEnter);
}

TEST_F(EditFieldTest, AScriptLineKeepsItsColumnAndScrolls) {
  HeadlessExtendedKey(kKeyLeft);
  HeadlessKey(kKeyEnter);
  Edit first = RunField("abcdef", 100, kEditScriptLine);
  EXPECT_EQ(TheEditFieldState().cursor, 0) << "a fresh state starts at column 0";
  EXPECT_EQ(first.key, kKeyEnter);
  // A script line takes its starting column from the shared state, whereas an ordinary field
  // starts at its end. Typing X at column 3 leaves the cursor at 4.
  TheEditFieldState().cursor = 3;
  HeadlessType("X");
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunField("abcdef", 100, kEditScriptLine).text, "abcXdef");
  EXPECT_EQ(TheEditFieldState().cursor, 4);

  std::string line(90, 'q');
  line[80] = 'R';
  // No Enter follows, because a change of the scroll offset ends the call. The caller is expected
  // to call again, and the kept cursor and offset let the editing go on.
  HeadlessExtendedKey(kKeyEnd);
  Edit scrolled = RunField(line, 100, kEditScriptLine);
  EXPECT_EQ(scrolled.key, kKeyFieldScrolled);
  EXPECT_EQ(TheEditFieldState().cursor, 90);
  EXPECT_EQ(TheEditFieldState().offset, 19);
  // Index 80 of the line appears at column 10 + 80 - 19 = 71.
  EXPECT_EQ(CharAt(10 + 80 - 19, 20), 'R');

  HeadlessExtendedKey(kKeyHome);
  Edit home = RunField(line, 100, kEditScriptLine);
  EXPECT_EQ(home.key, kKeyFieldScrolled);
  EXPECT_EQ(TheEditFieldState().offset, 0);
}

TEST_F(EditFieldTest, TabInsertsFourBlanksInAScriptLine) {
  // Column 0 is needed here, as the blanks go in at the cursor, ahead of IF.
  TheEditFieldState() = EditFieldState{};
  HeadlessKey(kKeyTab);
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunField("IF", 100, kEditScriptLine).text, "    IF");
}

TEST_F(EditFieldTest, AFixedFieldKeepsTheBytesBeyondIt) {
  // The field is 3 characters wide, so 4 bytes belong to it with the terminator. The Z bytes from
  // index 4 on must survive, while the one at index 3 is overwritten.
  std::array<char, 8> setting{'1', '2', '\0', 'Z', 'Z', 'Z', 'Z', 'Z'};
  std::int16_t saved = 1;
  HeadlessType("3");
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(EditField(setting, 10, 20, 3, kEditDigits, saved), kKeyEnter);
  EXPECT_EQ(std::string(setting.data(), 8), std::string("123\0ZZZZ", 8));
  HeadlessKey(kKeyBackspace);
  HeadlessKey(kKeyEnter);
  EditField(setting, 10, 20, 3, kEditDigits, saved);
  // The shorter text is filled up with zeros to those 4 bytes, so no old digit is left behind. The
  // explicit length of 8 keeps the zeros inside the compared string.
  EXPECT_EQ(std::string(setting.data(), 8), std::string("12\0\0ZZZZ", 8));
}

}  // namespace
}  // namespace quendix
