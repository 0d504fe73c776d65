// The hint rows 48 to 50 and the selection along the function-key line.
#include <gtest/gtest.h>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "textui/hint_lines.h"
#include "textui/key_codes.h"

namespace quendix {
namespace {

using HintLinesTest = ScreenTest;

// Draws the hint rows from strings of one-character codes and checks both the text and the
// colours. The first string fills row 50, the second the function-key entries of row 48, and the
// last argument names the entry to light up. SelectFunctionKey then lets the arrow keys move along
// those entries and returns a key. Its position stays in TheFunctionKeyLine between calls, so a
// test that counts steps sets it first.
TEST_F(HintLinesTest, TheMainMenuHints) {
  DrawHintLines("02X", "1", 0);
  std::string row50 = "\x18\x19 <Enter>-Select <Esc>-Exit";
  EXPECT_EQ(RowText(50, 1, static_cast<int>(row50.size())), row50);
  // The hints take 28 cells; the rest of the row must be cleared.
  EXPECT_EQ(RowText(50, 29, 80), std::string(52, ' '));
  EXPECT_TRUE(RowHasAttribute(50, 1, 10, 0x0C));  // arrows and "<Enter>"
  EXPECT_TRUE(RowHasAttribute(50, 11, 18, 0x03)); // "-Select "
  EXPECT_TRUE(RowHasAttribute(50, 19, 23, 0x0C)); // "<Esc>"
  EXPECT_TRUE(RowHasAttribute(50, 24, 28, 0x03)); // "-Exit"
  EXPECT_TRUE(RowHasAttribute(50, 29, 80, 0x00));
  EXPECT_EQ(RowText(48, 1, 9), " F1-Help ");
  EXPECT_EQ(AttrAt(1, 48), 0x00);
  EXPECT_TRUE(RowHasAttribute(48, 2, 3, 0x0C));
  EXPECT_TRUE(RowHasAttribute(48, 4, 9, 0x03));
  EXPECT_EQ(RowText(49), std::string(80, '\xC4'));
  EXPECT_TRUE(RowHasAttribute(49, 1, 80, 0x02));
}

TEST_F(HintLinesTest, UnknownCodesDrawNothing) {
  DrawHintLines("02ABX", "", 0);
  // Five codes give four hints, so one of them draws nothing and leaves no gap.
  EXPECT_EQ(RowText(50, 1, 42), "\x18\x19 <Enter>-Select <Del>-Delete <Esc>-Exit ");
  EXPECT_EQ(RowText(48), std::string(80, ' '));
}

TEST_F(HintLinesTest, EveryHintText) {
  DrawHintLines("13NP", "3 7", 0);
  EXPECT_EQ(RowText(50, 1, 56), "\x1B\x18\x19\x1A <Ctrl \x18\x19>-Move <+>-Increase <->-Decrease PgUp PgDn ");
  EXPECT_EQ(AttrAt(34, 50), 0x0C);
  // The minus inside "<->" must not be taken for the dash that starts the dimmer label, so the
  // colour changes only at column 37.
  EXPECT_EQ(AttrAt(37, 50), 0x03);  // "<->"
  // Three codes, one of them a blank, give four entries, so the number of codes is not the number
  // of entries.
  EXPECT_EQ(RowText(48, 2, 40), "F3-Search F4-Replace F7-Store F8-Recall");
  EXPECT_EQ(AttrAt(12, 48), 0x0C);  // "F4"
}

TEST_F(HintLinesTest, OnlyHighlightableEntriesLightUp) {
  DrawHintLines("0X", "12C0", 'C');
  EXPECT_EQ(RowText(48, 2, 39), "F1-Help F2-Save F3-Load F10-Colorchart");
  // The light falls on "-Load " in columns 20 to 25, the label behind F3.
  EXPECT_TRUE(RowHasAttribute(48, 20, 25, 0x0F));
  EXPECT_TRUE(RowHasAttribute(48, 4, 9, 0x03));
  DrawHintLines("13786X", "1357", '3');
  // Code 3 is on this line and is asked for, but is not one that lights up.
  EXPECT_FALSE(RowHasAttribute(48, 12, 19, 0x0F));
}

TEST_F(HintLinesTest, RightWalksTheLineAndEnterGivesTheFunctionKey) {
  // Six steps for six entries: the selection stops at the last, index 5, and does not wrap round.
  for (int i = 0; i < 6; ++i) HeadlessExtendedKey(kKeyRight);
  std::uint8_t highlighted = 0;
  // Adding 9 skips the nine characters of the key name and lands on the label. The value kept is
  // that of the last wait, just before Enter.
  ObserveEachWait([&] { highlighted = AttrAt(FindOnRow(48, "F10/11/12") + 9, 48); });
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(SelectFunctionKey("02X", "12569L"), kKeyF10);
  EXPECT_EQ(highlighted, 0x0F);
  EXPECT_EQ(TheFunctionKeyLine().selection, 5);
  EXPECT_EQ(AttrAt(FindOnRow(48, "F10/11/12") + 9, 48), 0x03) << "no highlight after return";
}

TEST_F(HintLinesTest, EnterGivesEachEntrysKey) {
  struct Case {
    char code;
    int key;
  } cases[] = {{'1', kKeyF1}, {'2', kKeyF2}, {'C', kKeyF3}, {'3', kKeyF3}, {'5', kKeyF5}, {'6', kKeyF6},
               {'S', kKeyF7}, {'7', kKeyF7}, {'8', kKeyF8}, {'9', kKeyF9}, {'0', kKeyF10}, {'L', kKeyF10}};
  for (const Case& c : cases) EXPECT_EQ(FunctionKeyOfCode(c.code), c.key) << c.code;
  // The selection outlives a call, and two steps must lead from the first entry to the third, code
  // C.
  TheFunctionKeyLine().selection = 0;
  HeadlessExtendedKey(kKeyRight);
  HeadlessExtendedKey(kKeyRight);
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(SelectFunctionKey("0X", "12C0"), kKeyF3);
}

TEST_F(HintLinesTest, OtherKeysPassUnchanged) {
  HeadlessExtendedKey(kKeyRight);  // one entry: Right stays
  HeadlessExtendedKey(kKeyLeft);   // and Left at 0 stays
  // Left and Right are used up by the line, while Up ends the call and goes back to the caller.
  HeadlessExtendedKey(kKeyUp);
  EXPECT_EQ(SelectFunctionKey("02X", "1"), kKeyUp);
  EXPECT_EQ(TheFunctionKeyLine().selection, 0);
  HeadlessKey(kKeyEsc);
  EXPECT_EQ(SelectFunctionKey("02X", "1"), kKeyEsc);
  HeadlessExtendedKey(kKeyF6);
  EXPECT_EQ(SelectFunctionKey("02X", "12569L"), kKeyF6);
}

}  // namespace
}  // namespace quendix
