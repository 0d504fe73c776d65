// The help viewer on small help files written by the test: keys, codes, rows, leaving, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/machine.h"
#include "textui/help_text.h"
#include "textui/help_viewer.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/text_page.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

// Builds small help files byte by byte, runs HelpViewer on them with scripted keys and checks
// which lines come to the top of the page. The helpers here write the markers that the viewer
// searches for and the codes that it expands, and the fixture puts the text and the word list on
// the host disk before each test. What the viewer shows is gone when it returns, so tests record
// the screen at each wait for a key. The last test leaves out the screen and feeds damaged bytes
// straight to the parsing and row functions.
const std::string kIndexKey = "\xB1\xB1\xB1\xB1";
// A letter key leads to this three-byte marker. The plain "a Alpha" in the index line lacks the
// marker bytes and is not found.
std::string Section(char letter) { return std::string{'\xB3', letter, '\xC6'}; }
std::string Subsection(char letter, char digit) { return std::string{'\xB3', letter, '\xC3', '\xB4', digit}; }
// Packs the index into two bytes after the code 8: the low six bits, shifted left by two, then the
// rest. Index 1 gives 0x07 0xC0. The bits that are always set keep both bytes from being zero,
// which would end the line.
std::string WordRef(int index) {
  return std::string{'\x08', static_cast<char>((index * 4 & 0xFC) | 3), static_cast<char>(0xC0 | index >> 6)};
}

// Lines, each ended by a zero byte, the whole ended by the byte 1.
std::string HelpFile(const std::vector<std::string>& lines) {
  std::string bytes;
  // Adds '\0' as a character; the string literal "\0" would add nothing.
  for (const std::string& line : lines) bytes += line + '\0';
  return bytes + '\x01';
}

// Rows 3 to 47: the screen a viewer covers (the clock and the hint rows are redrawn by their owners).
std::string PageRows() {
  std::string rows;
  for (int row = 3; row <= 47; ++row) {
    // Takes the colour as well as the character, so a restored screen must match in both.
    for (int column = 1; column <= 80; ++column) rows += {static_cast<char>(CharAt(column, row)), static_cast<char>(AttrAt(column, row))};
  }
  return rows;
}

std::vector<std::string> SampleLines() {
  // In the third line, code 5 with 3 gives three blanks, 6 with 4 gives four \xC4, 7 with 2 gives
  // two \xCD, and the reference to word 1 gives HELLO. Subsection B2 stands in the middle of its
  // line to show that a find shows the whole line. The 100 x's are wider than a row.
  std::vector<std::string> lines = {
      kIndexKey + " Index",
      "a Alpha   b Beta   k Keys",
      "x\x05\x03y\x06\x04z\x07\x02" + WordRef(1) + "!",
      "",
      Section('A') + " Alpha section",
      "alpha text",
      Section('B') + " Beta section",
      "beta text",
      Subsection('B', '1') + " Beta one",
      "one text",
      "see " + Subsection('B', '2') + " Beta two",
      "two text",
      Section('K') + " Keys section",
      std::string(100, 'x'),
  };
  for (int i = 1; i <= 60; ++i) lines.push_back("filler " + std::to_string(i));
  lines.push_back("THE END");
  return lines;
}

class HelpViewerTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    WriteHostFile("quendix.hlp", HelpFile(SampleLines()));
    // The length is given because the string would otherwise end at the first zero byte.
    WriteHostFile("quendix.lex", std::string("WORD\0HELLO\0", 11));
  }
  // Row r (0..36) of the text area at the page level, all 74 cells.
  std::string Shown(int r) const { return RowText(level + 6 + r, level + 2, level + 75); }
  std::string Trimmed(int r) const {
    // For a row of blanks the search gives npos, and npos + 1 is 0, so the result is empty.
    std::string row = Shown(r);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  // The first two text rows at every wait.
  void RecordTops() {
    ObserveEachWait([this] { tops.push_back(Trimmed(0) + "|" + Trimmed(1)); });
  }
  // One entry for each wait: entry 0 is the opening page, and entry n is the page after the nth
  // event.
  std::vector<std::string> tops;
  // The page number shifts the text area down and to the right, so it must equal the page passed
  // to HelpViewer. On page 1 the text starts at row 7, column 3.
  int level = 1;
};

TEST_F(HelpViewerTest, OpensOnTheIndexAndRestoresTheScreen) {
  OpenPage(0);
  DrawPageTitle(0, "Main Menu");
  std::string before = PageRows();
  std::string title, hints, codes;
  std::uint8_t titleAttr = 0, textAttr = 0;
  ObserveEachWait([&] {
    title = RowText(6, 11, 26);
    titleAttr = AttrAt(11, 6);
    textAttr = AttrAt(3, 7);
    hints = RowText(50);
    codes = Trimmed(2);
  });
  HeadlessKey(kKeyEsc);
  HelpViewer(*config, 1);
  EXPECT_EQ(title, "Help information");
  EXPECT_EQ(titleAttr, 0x7F);
  EXPECT_EQ(textAttr, 0x7A);
  EXPECT_NE(hints.find("PgUp PgDn <Home>-Index <Letter>-Section <Number>-Subsection <Esc>-Exit"), std::string::npos) << hints;
  EXPECT_EQ(codes, "x   y\xC4\xC4\xC4\xC4z\xCD\xCDHELLO!");
  EXPECT_EQ(WindowDepth(), 0);
  EXPECT_EQ(PageRows(), before);
}

TEST_F(HelpViewerTest, LettersFindSectionsAndDigitsTheirSubsections) {
  RecordTops();
  // The digits after b belong to section B: 2 finds its subsection, while 7 and 5 have none and
  // fall back to the heading of B. After a, the 1 finds nothing in A and stays on its heading.
  HeadlessType("2b2275a1B");  // a digit before any letter does nothing
  HeadlessKey(kKeyEnter);
  HelpViewer(*config, 1);
  const std::string index = kIndexKey + " Index|a Alpha   b Beta   k Keys";
  // A found line is shown in the second row, with the line before it above.
  const std::string beta = "alpha text|" + Section('B') + " Beta section";
  const std::string two = "see " + Subsection('B', '2') + " Beta two|two text";
  EXPECT_EQ((std::vector<std::string>{index, index, beta, two, two, beta, beta,
                                      "|" + Section('A') + " Alpha section", "|" + Section('A') + " Alpha section", beta}),
            tops);
}

TEST_F(HelpViewerTest, TheSearchKeySurvivesUntilHome) {
  RecordTops();
  HeadlessType("b1");
  HeadlessKey(kKeyEsc);
  HelpViewer(*config, 1);
  HeadlessExtendedKey(kKeyHome);
  HeadlessKey(kKeyEsc);
  // Set before the viewer opens, since the recorder works out the rows from level at each wait.
  level = 2;
  HelpViewer(*config, 2);
  HeadlessKey(kKeyEsc);
  level = 1;
  HelpViewer(*config, 1);
  ASSERT_EQ(tops.size(), 6u);
  const std::string index = kIndexKey + " Index|a Alpha   b Beta   k Keys";
  const std::string one = "beta text|" + Subsection('B', '1') + " Beta one";
  EXPECT_EQ(tops[2], one);
  EXPECT_EQ(tops[3], one) << "the next opening, on page 2, starts where the last key led";
  EXPECT_EQ(tops[4], index);
  EXPECT_EQ(tops[5], index) << "after Home the next opening starts at the index";
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(HelpViewerTest, ExtendedKeysAreNotLettersAndCapitalsAreNotKeys) {
  RecordTops();
  HeadlessExtendedKey(kKeyLeft);  // scan code 75, the value of "K"
  HeadlessType("K");
  HeadlessType("G");  // the value of Home: a section that does not exist
  HeadlessKey(kKeyEsc);
  HelpViewer(*config, 1);
  const std::string index = kIndexKey + " Index|a Alpha   b Beta   k Keys";
  ASSERT_EQ(tops.size(), 4u);
  // Had the scan code been taken for a letter, the Keys section would already be showing here.
  EXPECT_EQ(tops[1], index);
  EXPECT_EQ(tops[2], "two text|" + Section('K') + " Keys section");
  EXPECT_EQ(tops[3], index) << "a letter without a section shows the start";
}

TEST_F(HelpViewerTest, ALineOfMoreThan74CellsContinuesOnTheNextRow) {
  std::vector<std::string> rows;
  std::uint8_t frame = 0;
  ObserveEachWait([&] {
    rows.clear();
    for (int r = 0; r < 4; ++r) rows.push_back(Shown(r));
    // Row 9 is the third text row, which the x's fill to its last cell at column 76. Column 77 is
    // the frame right beside it.
    frame = CharAt(77, 9);
  });
  HeadlessType("k");
  HeadlessKey(kKeyEsc);
  HelpViewer(*config, 1);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].substr(0, 16), Section('K') + " Keys section");
  EXPECT_EQ(rows[2], std::string(74, 'x'));
  // 74 of the 100 x's fit in the row above and 26 are left; blanks fill the other 48 cells.
  EXPECT_EQ(rows[3], std::string(26, 'x') + std::string(48, ' '));
  EXPECT_EQ(frame, 0xB3) << "the page frame is left alone";
}

TEST_F(HelpViewerTest, PagesStopWithTheLastLineInView) {
  std::vector<std::string> row0, row1;
  ObserveEachWait([&] {
    row0.push_back(Trimmed(0));
    row1.push_back(Trimmed(1));
  });
  for (int i = 0; i < 4; ++i) HeadlessExtendedKey(kKeyPgDn);
  HeadlessExtendedKey(kKeyDown);
  HeadlessExtendedKey(kKeyUp);
  HeadlessExtendedKey(kKeyPgUp);
  HeadlessExtendedKey(kKeyPgUp);
  HeadlessExtendedKey(kKeyPgUp);
  HeadlessKey(kKeyEsc);
  HelpViewer(*config, 1);
  ASSERT_EQ(row0.size(), 10u);
  EXPECT_EQ(row0[1], "filler 23") << "36 lines further";
  EXPECT_EQ(row0[2], "filler 59");
  EXPECT_EQ(row0[3], "THE END");
  EXPECT_EQ(row1[3], "") << "nothing after the end";
  EXPECT_EQ(row0[4], "THE END");
  EXPECT_EQ(row0[5], "THE END") << "Down at the end does nothing";
  EXPECT_EQ(row0[6], "filler 60");
  EXPECT_EQ(row0[7], "filler 24");
  EXPECT_EQ(row0[9], kIndexKey + " Index") << "PgUp stops at the start";
}

TEST_F(HelpViewerTest, TheRightMouseButtonLeavesAndTheRestOfTheMouseDoesNothing) {
  ResetMouse("Y");
  RecordTops();
  HeadlessMouseMotion(0, 40);
  HeadlessMouseClick(0);
  HeadlessMouseClick(1);
  HelpViewer(*config, 1);
  // Nothing is left over, so the motion and the left click were taken without closing the viewer,
  // and the right click, the last event, closed it.
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  for (const std::string& top : tops) EXPECT_EQ(top, kIndexKey + " Index|a Alpha   b Beta   k Keys");
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(HelpViewerTest, EitherFileMissingShowsHelpNotAvailable) {
  const std::string words = ReadHostFile("quendix.lex");
  for (const char* missing : {"quendix.lex", "quendix.hlp"}) {
    // Puts back the word list that the first pass removed, so each pass lacks just one file.
    WriteHostFile("quendix.lex", words);
    // Without this check a failed removal would leave both files in place and the viewer would
    // open as usual.
    ASSERT_EQ(std::remove(HostPath(missing).c_str()), 0);
    std::string before = PageRows();
    std::string message;
    std::uint8_t attribute = 0;
    ObserveEachWait([&] {
      message = RowText(42, 57, 74);
      attribute = AttrAt(57, 42);
    });
    HeadlessKey(' ');
    HelpViewer(*config, 2);
    EXPECT_EQ(message, "Help not available") << missing;
    EXPECT_EQ(attribute, 0x6E) << missing;
    EXPECT_EQ(WindowDepth(), 0);
    EXPECT_EQ(PageRows(), before) << missing;
  }
}

TEST(HelpText, DamagedFilesStayInsideTheirBuffers) {
  HelpText help;
  // The zero after ONE is byte 19 and the data ends at byte 21 without another. A word keeps at
  // most 15 characters before its terminator.
  help.words = HelpWordsFromBytes(std::string("SIXTEEN_LETTERS_ONE\0AB", 22));
  ASSERT_EQ(help.words.size(), 2u);
  EXPECT_STREQ(help.words[0].data(), "SIXTEEN_LETTERS");
  EXPECT_STREQ(help.words[1].data(), "AB") << "a last word without its terminator";

  // The literal is split since "\x00cd" would be read as a single escape.
  help.text = HelpTextFromBytes(std::string("ab\x08\x00" "cd\x05", 7));  // no end byte, codes without operands
  EXPECT_EQ(help.text.back(), kHelpTextEnd);
  HelpRow row;
  int next = RenderHelpRow(help, 0, row);
  EXPECT_EQ(std::string(row.begin(), row.begin() + 3), "ab ") << "code 8 cannot take the zero that ends the line";
  // The zero at index 3 still ends the line, so the next row starts at 4.
  EXPECT_EQ(next, 4);
  next = RenderHelpRow(help, next, row);
  EXPECT_EQ(std::string(row.begin(), row.begin() + 3), "cd ");
  // Callers can go on drawing rows past the end without moving out of the text.
  EXPECT_EQ(RenderHelpRow(help, next, row), next) << "rows stay at the end byte";
  EXPECT_EQ(NextHelpLine(help, 4), 4) << "the last line";
  EXPECT_FALSE(SearchHelpText(help, 0, "zz"));

  help.text = HelpTextFromBytes(std::string(70000, 'y'));
  EXPECT_EQ(help.text.size(), 64001u) << "64000 bytes, then the end byte";
  // Word 3999 fits the two-byte code, but the list holds only two words.
  help.text = HelpTextFromBytes(HelpFile({WordRef(3999) + "!"}));
  next = RenderHelpRow(help, 0, row);
  EXPECT_EQ(row[0], '!') << "a word beyond the list shows nothing";
}

}  // namespace
}  // namespace quendix
