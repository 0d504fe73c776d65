// Terminal drawing: colours from the DAC through the attribute palette, code page 437 as Unicode,
// only changed cells rewritten, graphics scaled into half-block cells.
#include "frontends/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quendix {
namespace {

// A blank text screen: each cell is a space with attribute 7, and palette entry k points at DAC
// entry k. Tests then change only the entries and cells they check.
Display TextDisplay() {
  Display display;
  display.mode = DisplayMode::Text;
  for (int i = 0; i < kTextMemoryBytes; i += 2) {
    display.text[i] = ' ';
    display.text[i + 1] = 0x07;
  }
  for (int k = 0; k < 16; ++k) display.attributePalette[k] = static_cast<std::uint8_t>(k);
  return display;
}

TEST(TerminalScreen, TextCellsTakeTheirColoursFromTheDacThroughThePalette) {
  Display display = TextDisplay();
  display.attributePalette[0xA] = 40;
  display.dac[40] = {63, 0, 0};
  display.attributePalette[0xC] = 41;
  display.dac[41] = {0, 63, 21};
  display.text[TextCellOffset(1, 1)] = 0xDB;  // full block
  // The low four bits, A, choose the foreground through palette entry 10 and so DAC entry 40; the
  // high four, C, choose the background through entry 12 and so DAC entry 41. DAC levels run from
  // 0 to 63 and are stretched to 255, so 21 becomes 85, which is 0x55.
  display.text[TextCellOffset(1, 1) + 1] = 0xCA;
  display.backgroundIntensity = true;
  auto cells = ComposeTerminalCells(display, 80, 50);
  EXPECT_EQ(cells[0].glyph, U'\u2588');
  EXPECT_EQ(cells[0].foreground, 0xFF0000u);
  EXPECT_EQ(cells[0].background, 0x00FF55u);

  display.backgroundIntensity = false;  // blinking: bit 7 is not a background bit (and never blinks)
  // Without bit 7 the background number C becomes 4, so this entry now supplies the colour.
  display.attributePalette[4] = 42;
  display.dac[42] = {0, 0, 63};
  cells = ComposeTerminalCells(display, 80, 50);
  EXPECT_EQ(cells[0].background, 0x0000FFu);
}

TEST(TerminalScreen, LargerTerminalCentresTheTextScreen) {
  Display display = TextDisplay();
  display.text[TextCellOffset(1, 1)] = 'A';
  auto cells = ComposeTerminalCells(display, 100, 60);
  // The margins are halved: (60 - 50) / 2 = 5 rows above and (100 - 80) / 2 = 10 columns to the
  // left.
  EXPECT_EQ(cells[5 * 100 + 10].glyph, U'A');
}

TEST(TerminalScreen, TooSmallTerminalShowsTheSizeItNeeds) {
  auto cells = ComposeTerminalCells(TextDisplay(), 80, 24);
  std::string middle;
  // The message is looked for on row 12, the middle of 24. Its glyphs are narrowed to char, which
  // is enough for the ASCII text searched for.
  for (int column = 0; column < 80; ++column) middle += static_cast<char>(cells[12 * 80 + column].glyph);
  EXPECT_NE(middle.find("80 x 50"), std::string::npos) << middle;
  EXPECT_NE(middle.find("80 x 24"), std::string::npos) << middle;
}

// The screen object remembers the cells last sent, so each update writes only the difference. An
// empty string for unchanged cells shows that not even a cursor move is sent.
TEST(TerminalScreen, OnlyChangedCellsAreRewritten) {
  Display display = TextDisplay();
  TerminalScreen screen;
  std::string out;
  UpdateTerminal(screen, 80, 50, ComposeTerminalCells(display, 80, 50), out);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);  // first time: everything
  out.clear();
  UpdateTerminal(screen, 80, 50, ComposeTerminalCells(display, 80, 50), out);
  EXPECT_TRUE(out.empty());

  display.text[TextCellOffset(3, 2)] = 0xC4;  // ─
  out.clear();
  UpdateTerminal(screen, 80, 50, ComposeTerminalCells(display, 80, 50), out);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  // rfind with position 0 tests for a prefix: the output must begin with the cursor move. The
  // escape sequence names the row first, so column 3 of row 2 is 2;3.
  EXPECT_EQ(out.rfind("\x1b[2;3H", 0), 0u) << out;
  EXPECT_NE(out.find("\xE2\x94\x80"), std::string::npos);
  // The bound leaves room for a cursor move, colours and one glyph, but not for a redraw of 4000
  // cells.
  EXPECT_LT(out.size(), 64u);

  out.clear();
  UpdateTerminal(screen, 81, 50, ComposeTerminalCells(display, 81, 50), out);  // resized: all again
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
}

TEST(TerminalScreen, GraphicsFitsTheTerminalAtTheShapeOfTheScreen) {
  GraphicsArea area = GraphicsAreaFor(80, 50);
  EXPECT_EQ(area.columns, 80);
  EXPECT_EQ(area.rows, 30);  // 60 half cells: 4 : 3
  EXPECT_EQ(area.top, 10);
  GraphicsArea wide = GraphicsAreaFor(400, 60);
  EXPECT_EQ(wide.rows, 60);
  // Here the height is the limit: 60 rows are 120 half cells, 4 : 3 makes that 160 columns, and
  // (400 - 160) / 2 = 120 are left free on each side.
  EXPECT_EQ(wide.columns, 160);
  EXPECT_EQ(wide.left, 120);

  Display display;
  display.mode = DisplayMode::Graphics;
  display.dac[1] = {63, 63, 63};
  for (int x = 0; x < kScreenWidth; ++x) display.graphics[x] = 1;  // the top row white
  auto cells = ComposeTerminalCells(display, 320, 120);  // one cell a pixel across
  GraphicsArea full = GraphicsAreaFor(320, 120);
  ASSERT_EQ(full.columns, 320);
  const TerminalCell& first = cells[full.top * 320];
  EXPECT_EQ(first.glyph, U'\u2580');
  EXPECT_EQ(first.foreground, 0xFFFFFFu);  // the white row shows in the top cell
  const TerminalCell& second = cells[(full.top + 1) * 320];
  EXPECT_EQ(second.foreground, 0u);
  EXPECT_EQ(second.background, 0u);

  // Shrunk to 80 across, a cell averages the pixels it covers.
  for (int x = 0; x < kScreenWidth; x += 2) display.graphics[x] = 0;
  auto small = ComposeTerminalCells(display, 80, 50);
  // This half cell covers 4 columns and 3 rows of pixels. Only two of the 12 are white now, so
  // each channel is 510 / 12 = 42, strictly between black and white.
  std::uint32_t mixed = small[GraphicsAreaFor(80, 50).top * 80].foreground;
  EXPECT_GT(mixed & 0xFF, 0u);
  EXPECT_LT(mixed & 0xFF, 0xFFu);
}

// Each cell's colours are the averages, channel by channel and rounded down, of the pixels its
// halves cover: on a picture of every colour, at sizes from one cell (tens of thousands of
// pixels a half) to one cell a pixel across.
TEST(TerminalScreen, GraphicsCellsAverageThePixelsOfTheirHalves) {
  Display display;
  display.mode = DisplayMode::Graphics;
  for (int i = 0; i < 256; ++i) {
    display.dac[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i * 7 % 64),
                      static_cast<std::uint8_t>(63 - i % 64)};
  }
  // A xorshift generator with a fixed seed, so every run tests the same picture. The seed must not
  // be 0, because the shifts and XORs would then yield 0 forever.
  std::uint32_t noise = 2463534242u;
  for (auto& pixel : display.graphics) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    pixel = static_cast<std::uint8_t>(noise);
  }
  // Works out the expected colour pixel by pixel, over ranges that exclude x1 and y1. They must
  // not be empty, since the sums are divided by count. Even the whole picture sums to at most
  // 64000 x 255 a channel, which fits 32 bits.
  auto average = [&](int x0, int x1, int y0, int y1) {
    std::uint32_t red = 0, green = 0, blue = 0, count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t colour = DacColour(display.dac[display.graphics[y * kScreenWidth + x]]);
        red += colour >> 16;
        green += (colour >> 8) & 0xFF;
        blue += colour & 0xFF;
        ++count;
      }
    }
    return ((red / count) << 16) | ((green / count) << 8) | (blue / count);
  };
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 1}, {3, 2}, {80, 50}, {131, 47}, {320, 120}, {400, 200}};
  for (const auto& [columns, rows] : sizes) {
    const auto cells = ComposeTerminalCells(display, columns, rows);
    const GraphicsArea area = GraphicsAreaFor(columns, rows);
    const int halves = area.rows * 2;
    for (int row = 0; row < area.rows; ++row) {
      for (int column = 0; column < area.columns; ++column) {
        const int x0 = column * kScreenWidth / area.columns;
        // In an area wider than the picture, the rounded bounds can coincide: with 400 columns,
        // column 0 would run from 0 to 320 / 400 = 0. The max gives it one pixel.
        const int x1 = std::max(x0 + 1, (column + 1) * kScreenWidth / area.columns);
        const int top = 2 * row * kScreenHeight / halves;
        const int middle = std::max(top + 1, (2 * row + 1) * kScreenHeight / halves);
        // The lower half starts from its own rounded bound, not from middle, which the max may
        // have pushed on. With 240 halves, row 0 has middle 1 but lower 0, so both halves show
        // pixel row 0.
        const int lower = (2 * row + 1) * kScreenHeight / halves;
        const int bottom = std::max(lower + 1, (2 * row + 2) * kScreenHeight / halves);
        const TerminalCell& cell = cells[static_cast<std::size_t>((area.top + row) * columns + area.left + column)];
        // ASSERT ends the test at the first wrong cell, so one error doesn't print thousands of
        // failures.
        ASSERT_EQ(cell.foreground, average(x0, x1, top, middle)) << columns << " x " << rows << " cell " << column << ", " << row;
        ASSERT_EQ(cell.background, average(x0, x1, lower, bottom))
            << columns << " x " << rows << " cell " << column << ", " << row;
      }
    }
  }
}

// Text needs a full 80 x 50 and may have more, while graphics is scaled and so fits 40 x 12,
// though not a terminal with no columns.
TEST(TerminalScreen, TheTextScreenFitsOnlyEightyByFifty) {
  Display display;
  struct Case {
    DisplayMode mode;
    int columns, rows;
    bool fits;
  } cases[] = {
      {DisplayMode::Text, 80, 50, true},     {DisplayMode::Text, 200, 60, true}, {DisplayMode::Text, 79, 50, false},
      {DisplayMode::Text, 80, 49, false},    {DisplayMode::Graphics, 40, 12, true},
      {DisplayMode::Graphics, 0, 12, false},
  };
  for (const Case& c : cases) {
    display.mode = c.mode;
    EXPECT_EQ(DisplayFitsTerminal(display, c.columns, c.rows), c.fits) << c.columns << " x " << c.rows;
  }
}

}  // namespace
}  // namespace quendix
