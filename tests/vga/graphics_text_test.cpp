// The graphics font and text: glyph bits to pixels, advancing, numbers, rectangles and the mode set.
#include "vga/graphics_text.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "vga/font_5x7.h"
#include "vga/graphics_mode.h"

namespace quendix {
namespace {

// Graphics memory is one byte per pixel, 320 to a row. The coordinates are not checked, so they
// must stay within 0 to 319 and 0 to 199.
std::uint8_t Pixel(int x, int y) { return TheDisplay().graphics[static_cast<std::size_t>(y * 320 + x)]; }

// The 5 x 7 cell at (x, y) as rows of '#' (colour) and '.' (anything else).
std::string Cell(int x, int y, std::uint8_t colour) {
  // Each of the 7 rows ends with a newline, as in the tables of expected glyphs. Any other colour
  // becomes '.', so the background must differ from the colour asked for.
  std::string rows;
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 5; ++c) rows += Pixel(x + c, y + r) == colour ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

class GraphicsTextTest : public ::testing::Test {
 protected:
  // The background is 1 and not 0, so that a pixel wrongly cleared by the drawing can be told from
  // one left alone.
  void SetUp() override { TheDisplay().graphics.fill(1); }
};

// Characters without a glyph, such as 'a' and 200, draw nothing at all. The codes 24 and 27 draw
// an upward and a left arrow.
TEST_F(GraphicsTextTest, GlyphsDrawTheirSetBitsOnly) {
  struct Case {
    std::uint8_t character;
    const char* rows;
  } const cases[] = {
      {'0', ".###.\n#...#\n#..##\n#.#.#\n##..#\n#...#\n.###.\n"},
      {'7', "#####\n....#\n...#.\n..#..\n..#..\n..#..\n..#..\n"},
      {'Q', ".###.\n#...#\n#...#\n#...#\n#.#.#\n#..#.\n.##.#\n"},
      {'W', "#...#\n#...#\n#...#\n#.#.#\n#.#.#\n##.##\n#...#\n"},
      {'e', ".....\n.....\n.###.\n#...#\n#####\n#....\n.###.\n"},
      {24, ".....\n..#..\n.###.\n#.#.#\n..#..\n..#..\n.....\n"},
      {27, ".....\n..#..\n.#...\n#####\n.#...\n..#..\n.....\n"},
      {'a', ".....\n.....\n.....\n.....\n.....\n.....\n.....\n"},
      {200, ".....\n.....\n.....\n.....\n.....\n.....\n.....\n"},
  };
  for (const Case& c : cases) {
    TheDisplay().graphics.fill(1);
    DrawGraphicsGlyph(100, 50, 9, c.character);
    EXPECT_EQ(Cell(100, 50, 9), c.rows) << int(c.character);
    // These two pixels are the direct neighbours of the cell, left of its first column and right
    // of its last, and must keep the background.
    EXPECT_EQ(Pixel(99, 50), 1);
    EXPECT_EQ(Pixel(105, 56), 1);
  }
}

TEST_F(GraphicsTextTest, TablesMatchTheGlyphLookup) {
  const Font5x7& font = TheFont5x7();
  // Addresses are compared, so GlyphOf must return a reference into the one font table and not a
  // copy of the glyph.
  EXPECT_EQ(&GlyphOf('5'), &font.digits[5]);
  EXPECT_EQ(&GlyphOf('Z'), &font.letters[25]);
  EXPECT_EQ(&GlyphOf(':'), &font.symbols[2]);
  EXPECT_EQ(&GlyphOf('>'), &font.symbols[6]);
  EXPECT_EQ(&GlyphOf(25), &font.symbols[9]);
  EXPECT_EQ(&GlyphOf(' '), &font.symbols[12]);
  EXPECT_EQ(GlyphOf('-'), (Glyph5x7{0, 0, 0, 0x1F, 0, 0, 0}));
  for (const auto& glyph : font.letters) {
    // A row uses the low five bits only, one for each pixel of the cell. The full row of the minus
    // sign is 0x1F.
    for (std::uint8_t row : glyph) EXPECT_EQ(row & 0xE0, 0);
  }
}

TEST_F(GraphicsTextTest, TextAdvancesSixPixelsAndShowsThePictureThrough) {
  const auto blank = TheDisplay().graphics;
  // The return value is the x at which the next text goes on, so an empty text gives back its
  // start.
  EXPECT_EQ(DrawGraphicsText(10, 10, 4, ""), 10);
  EXPECT_EQ(TheDisplay().graphics, blank);
  // Only upper-case letters, digits and the symbols draw; "b" and the space advance blank.
  EXPECT_EQ(DrawGraphicsText(10, 10, 4, "Ab 1.5e-3"), 10 + 6 * 9);
  // The same text with a blank in place of the "b". The "e" stays, since it has a glyph of its own
  // although it is lower case.
  const char* const glyphs = "A  1.5e-3";
  for (int i = 0; i < 9; ++i) {
    // The reference glyph is drawn on a blank screen in another place, then the text's screen is
    // put back. Each cell of the text is thus compared with a glyph drawn alone.
    const auto written = TheDisplay().graphics;
    TheDisplay().graphics = blank;
    DrawGraphicsGlyph(200, 100, 4, static_cast<std::uint8_t>(glyphs[i]));
    const std::string reference = Cell(200, 100, 4);
    TheDisplay().graphics = written;
    EXPECT_EQ(Cell(10 + 6 * i, 10, 4), reference) << i;
    // The sixth column of each advance, 15 for the first character, lies between two glyphs and
    // must show the background.
    for (int r = 0; r < 7; ++r) EXPECT_EQ(Pixel(15 + 6 * i, 10 + r), 1) << "the spacing column stays";
  }
}

TEST_F(GraphicsTextTest, NumbersIncludingTheSmallest) {
  // Six characters of 6 pixels each give 36. The value is the edge case because +32768 does not
  // fit in 16 bits, so it can't simply be negated there.
  EXPECT_EQ(DrawGraphicsNumber(0, 0, 7, -32768), 36);
  const char* expected[] = {"-", "3", "2", "7", "6", "8"};
  for (int i = 0; i < 6; ++i) {
    TheDisplay().graphics.fill(1);
    DrawGraphicsGlyph(200, 100, 7, static_cast<std::uint8_t>(expected[i][0]));
    const std::string reference = Cell(200, 100, 7);
    TheDisplay().graphics.fill(1);
    DrawGraphicsNumber(0, 0, 7, -32768);
    EXPECT_EQ(Cell(6 * i, 0, 7), reference) << i;
  }
  // Zero still draws one digit and advances 6 pixels.
  EXPECT_EQ(DrawGraphicsNumber(0, 20, 7, 0), 6);
  EXPECT_EQ(DrawGraphicsNumber(0, 20, 7, 32767), 30);
}

TEST_F(GraphicsTextTest, RectangleOutlines) {
  // Both corners belong to the rectangle, so equal corners give a single pixel.
  DrawGraphicsRect(5, 5, 5, 5, 8);
  EXPECT_EQ(Pixel(5, 5), 8);
  EXPECT_EQ(Pixel(6, 5), 1);
  EXPECT_EQ(Pixel(5, 6), 1);
  // The outer outline runs along the very edge of the screen and the next one directly inside it;
  // pixel (2, 2) shows that neither of them fills.
  DrawGraphicsRect(0, 0, 319, 199, 3);
  DrawGraphicsRect(1, 1, 318, 198, 4);
  EXPECT_EQ(Pixel(0, 100), 3);
  EXPECT_EQ(Pixel(319, 199), 3);
  EXPECT_EQ(Pixel(1, 1), 4);
  EXPECT_EQ(Pixel(318, 100), 4);
  EXPECT_EQ(Pixel(2, 2), 1);
  EXPECT_EQ(Pixel(160, 100), 1);
}

TEST(GraphicsMode, ModeSetLoadsTheChartAndClears) {
  // Loading is switched off and text mode set first, so the graphics mode, the loading flag and
  // the colours found below must all come from SetGraphicsMode.
  EnableDefaultPaletteLoading(false);
  SetTextVideoMode();
  TheDisplay().graphics.fill(9);
  ColorChart chart{};
  // The remainder keeps each value within the 6 bits of a DAC component. Colour k takes three
  // bytes from 3 * k on: colour 100 has red 300 % 64 = 44 and blue 302 % 64 = 46.
  for (std::size_t i = 0; i < chart.size(); ++i) chart[i] = static_cast<std::uint8_t>(i % 64);
  SetGraphicsMode(chart);
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Graphics);
  EXPECT_TRUE(TheDisplay().defaultPaletteLoading);
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(TheDisplay().dac[static_cast<std::size_t>(k)].red, chart[static_cast<std::size_t>(3 * k)]);
    EXPECT_EQ(TheDisplay().dac[static_cast<std::size_t>(k)].blue, chart[static_cast<std::size_t>(3 * k + 2)]);
  }
  EXPECT_EQ(TheDisplay().graphics[12345], 0);
  // Only the low byte of the argument is used as the colour, so 0x1234 fills with 0x34 up to the
  // last pixel, 63999.
  ClearGraphicsScreen(0x1234);
  EXPECT_EQ(TheDisplay().graphics[0], 0x34);
  EXPECT_EQ(TheDisplay().graphics[63999], 0x34);
}

}  // namespace
}  // namespace quendix
