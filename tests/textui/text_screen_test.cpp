// The text mode's palette, the output primitives, frames, shadows, pages and the window stack.
#include <gtest/gtest.h>

#include "harness/screen_harness.h"
#include "platform/machine.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

using TextScreenTest = ScreenTest;

// Fills the screen with a pattern nothing draws, so a restore can be compared cell by cell.
void FillPattern() {
  for (int row = 1; row <= 50; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Neighbouring cells differ in both character and attribute, so a restore shifted by one
      // cell shows up. Cell (1, 1) holds 'c' with attribute 8. The characters are letters only, so
      // a blank always comes from the code under test.
      SetCell(column, row, static_cast<std::uint8_t>('a' + (column + row) % 26),
              static_cast<std::uint8_t>((column * 7 + row) & 0xFF));
    }
  }
}

TEST_F(TextScreenTest, SetTextModeMapsEachRoleThroughTheColourTable) {
  SetTextMode(*config);
  const Display& display = TheDisplay();
  for (int i = 0; i < 16; ++i) {
    int k = TextColourMap[i];
    // The attribute palette maps each number to itself, so a colour set in DAC entry k is the one
    // attribute colour k shows.
    EXPECT_EQ(display.attributePalette[k], k);
    EXPECT_EQ(display.dac[k].red, config->colours.environmentColours[i][0]) << "role " << i;
    EXPECT_EQ(display.dac[k].green, config->colours.environmentColours[i][1]) << "role " << i;
    EXPECT_EQ(display.dac[k].blue, config->colours.environmentColours[i][2]) << "role " << i;
  }
  // Attribute colour 7 shows the first triple, colour 0 the last.
  EXPECT_EQ(display.dac[7].green, config->colours.environmentColours[0][1]);
  EXPECT_EQ(display.dac[0].red, config->colours.environmentColours[15][0]);
  EXPECT_TRUE(display.backgroundIntensity);
  EXPECT_FALSE(display.defaultPaletteLoading);
  EXPECT_EQ(display.mode, DisplayMode::Text);
  EXPECT_EQ(CharAt(80, 50), ' ');
  EXPECT_EQ(AttrAt(80, 50), 0x07);
}

TEST_F(TextScreenTest, PaddedTextWritesExactlyItsWidth) {
  FillPattern();
  GoTo(10, 4, 0x1E);
  PutTextPadded("abc", 5);
  EXPECT_EQ(RowText(4, 10, 14), "abc  ");
  EXPECT_TRUE(RowHasAttribute(4, 10, 14, 0x1E));
  EXPECT_EQ(TheTextCursor().column, 15);
  GoTo(10, 5, 0x1E);
  // A width below the length cuts the text. In both cases the cursor moves by the width and not by
  // the length: 10 + 5 = 15 above, 10 + 2 = 12 here.
  PutTextPadded("abc", 2);
  EXPECT_EQ(RowText(5, 10, 11), "ab");
  // The pattern has 'r' in this cell, so a 'c' could only come from text running past its width.
  EXPECT_NE(CharAt(12, 5), 'c');
  EXPECT_EQ(TheTextCursor().column, 12);
}

TEST_F(TextScreenTest, TextFromAStartShowsTheScrolledWindow) {
  GoTo(1, 10, 0x7A);
  // The start counts from zero, so 9 shows the last of the ten characters, followed by 71 blanks
  // to fill the 72 columns.
  PutTextFrom("0123456789", 9);
  EXPECT_EQ(RowText(10, 1, 72), "9" + std::string(71, ' '));
  FillPattern();
  GoTo(1, 11, 0x7A);
  PutTextFrom("0123456789", 10);
  EXPECT_EQ(RowText(11, 1, 72), std::string(72, ' '));
  FillPattern();
  GoTo(1, 12, 0x7A);
  // A start at the end of the text or beyond it must still blank the full width and must not read
  // past the string.
  PutTextFrom("0123456789", 11);
  EXPECT_EQ(RowText(12, 1, 72), std::string(72, ' '));
  // Column 73 keeps its pattern letter, which shows that the blanks stop after 72 columns.
  EXPECT_NE(CharAt(73, 12), ' ');
}

TEST_F(TextScreenTest, NumbersAndCharactersAdvanceTheCursor) {
  GoTo(3, 7, 0x03);
  PutNumber(-1234);
  PutChar(240);
  PutText("ok");
  // The five characters of the number, character 240 (0xF0) and "ok" fill columns 3 to 10, which
  // leaves the cursor at 11.
  EXPECT_EQ(RowText(7, 3, 10), "-1234\xF0ok");
  EXPECT_EQ(TheTextCursor().column, 11);
  EXPECT_EQ(SetAttribute(0x4E), 0x4E);
  EXPECT_EQ(TheTextCursor().attribute, 0x4E);
}

TEST_F(TextScreenTest, ClearScreenBlanksEveryCell) {
  FillPattern();
  ClearScreen();
  for (int row = 1; row <= 50; ++row) {
    EXPECT_EQ(RowText(row), std::string(80, ' '));
    EXPECT_TRUE(RowHasAttribute(row, 1, 80, 0x07));
  }
}

TEST_F(TextScreenTest, FramesDrawOnlyTheBorder) {
  FillPattern();
  // The sample is taken after the pattern is drawn and before the frame, to show that the inside
  // is not filled.
  std::uint8_t inside = CharAt(12, 6);
  DrawFrame(TextRect{10, 5, 20, 8}, 0x02);
  EXPECT_EQ(RowText(5, 10, 20), "\xDA" + std::string(9, '\xC4') + "\xBF");
  EXPECT_EQ(RowText(8, 10, 20), "\xC0" + std::string(9, '\xC4') + "\xD9");
  EXPECT_EQ(CharAt(10, 6), 0xB3);
  EXPECT_EQ(CharAt(20, 7), 0xB3);
  EXPECT_EQ(AttrAt(20, 7), 0x02);
  EXPECT_EQ(CharAt(12, 6), inside);
  DrawDoubleFrame(TextRect{1, 1, 48, 3}, 0x02);
  EXPECT_EQ(RowText(1, 1, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(CharAt(48, 1), 0xBB);
  EXPECT_EQ(CharAt(1, 3), 0xC8);
  EXPECT_EQ(CharAt(48, 3), 0xBC);
  EXPECT_EQ(CharAt(48, 2), 0xBA);
}

TEST_F(TextScreenTest, ShadowBoxDarkensTheRowBelowAndColumnRight) {
  FillPattern();
  // The character under the future shadow is kept here, because the shadow may change only the
  // attribute.
  std::uint8_t under = CharAt(72, 44);
  FillShadowBox(TextRect{70, 41, 74, 43}, 0x1E);
  EXPECT_EQ(RowText(42, 70, 74), "     ");
  EXPECT_TRUE(RowHasAttribute(42, 70, 74, 0x1E));
  // For a box over columns 70 to 74 and rows 41 to 43, the shadow is row 44 from column 71 and
  // column 75 from row 42. The cells at (70, 44) and (75, 41) stay free.
  EXPECT_TRUE(RowHasAttribute(44, 71, 74, 0x80));
  EXPECT_NE(AttrAt(70, 44), 0x80);
  for (int row = 42; row <= 44; ++row) EXPECT_EQ(AttrAt(75, row), 0x80) << row;
  EXPECT_NE(AttrAt(75, 41), 0x80);
  EXPECT_NE(AttrAt(76, 44), 0x80);
  EXPECT_EQ(CharAt(72, 44), under);
}

TEST_F(TextScreenTest, PagesAreOffsetAndStriped) {
  FillPattern();
  OpenPage(1);
  EXPECT_EQ(WindowDepth(), 1);
  EXPECT_EQ(CharAt(2, 6), 0xDA);
  EXPECT_EQ(CharAt(77, 44), 0xD9);
  EXPECT_EQ(AttrAt(40, 20), 0x7A);
  // The stripe lies above and to the left of the page: row 5 over columns 1 to 76 and column 1
  // over rows 5 to 43. The frame itself runs from (2, 6) to (77, 44).
  EXPECT_TRUE(RowHasAttribute(5, 1, 76, 0x8A));
  for (int row = 5; row <= 43; ++row) EXPECT_EQ(AttrAt(1, row), 0x8A) << row;
  EXPECT_NE(AttrAt(77, 5), 0x8A);
  EXPECT_NE(AttrAt(1, 44), 0x8A);
  DrawPageTitle(1, "Configuration");
  EXPECT_EQ(FindOnRow(6, "Configuration"), 11);
  EXPECT_EQ(AttrAt(11, 6), 0x7F);
}

TEST_F(TextScreenTest, PoppingAPageRestoresTheScreenExactly) {
  FillPattern();
  OpenPage(1);
  // This copy is taken with page 1 open, so popping page 2 must bring back page 1 and not the
  // pattern beneath it.
  auto before = TheDisplay().text;
  OpenPage(2);
  EXPECT_NE(TheDisplay().text, before);
  PopWindow();
  EXPECT_EQ(TheDisplay().text, before);
  PopWindow();
  EXPECT_EQ(WindowDepth(), 0);
  FillPattern();
  auto pattern = TheDisplay().text;
  OpenPage(0);
  EXPECT_EQ(WindowDepth(), 0) << "page 0 is never saved";
  EXPECT_NE(TheDisplay().text, pattern);
}

TEST_F(TextScreenTest, RestoreWindowKeepsTheEntry) {
  FillPattern();
  auto before = TheDisplay().text;
  ASSERT_TRUE(PushWindow(TextRect{5, 5, 30, 20}));
  FillBox(TextRect{1, 1, 80, 50}, 0x4E);
  // The fill covered the whole screen, yet only the saved rectangle comes back: column 31, one
  // past its right edge, keeps 0x4E. The entry stays on the stack until PopWindow removes it.
  RestoreWindow();
  EXPECT_EQ(WindowDepth(), 1);
  EXPECT_EQ(CharAt(5, 5), before[TextCellOffset(5, 5)]);
  EXPECT_EQ(AttrAt(31, 5), 0x4E);
  PopWindow();
  EXPECT_EQ(WindowDepth(), 0);
  PopWindow();  // an empty stack is left alone
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(TextScreenTest, TheStackHoldsSixteenWindows) {
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(PushWindow(TextRect{1, 1, 2, 2}));
  // The seventeenth push is refused by its return value and leaves the depth at 16, so callers
  // have to look at the result before they rely on a later pop.
  EXPECT_FALSE(PushWindow(TextRect{1, 1, 2, 2}));
  EXPECT_EQ(WindowDepth(), 16);
}

}  // namespace
}  // namespace quendix
