// Terminal drawing: the cells are composed first, then compared with what the terminal shows.
#include "frontends/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace quendix {

namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';

// Expects v in 0..63; a larger value would spill into the neighbouring colour channel once
// shifted, so DacColour masks first.
std::uint32_t Scale6To8(std::uint8_t v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); }

void ComposeText(const Display& display, int columns, int rows, std::vector<TerminalCell>& cells) {
  // Centres the text: 100 columns leave a margin of 10 on the left. A terminal smaller than the
  // text would make these negative and the cell index wrong, so ComposeTerminalCells checks
  // DisplayFitsTerminal before calling.
  int left = (columns - kTextColumns) / 2, top = (rows - kTextRows) / 2;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      int offset = TextCellOffset(column, row);
      std::uint8_t character = display.text[offset], attribute = display.text[offset + 1];
      int back = display.backgroundIntensity ? attribute >> 4 : (attribute >> 4) & 7;
      TerminalCell& cell = cells[(top + row - 1) * columns + left + column - 1];
      cell.glyph = Cp437ToUnicode(character);
      cell.foreground = DacColour(display.dac[display.attributePalette[attribute & 15]]);
      cell.background = DacColour(display.dac[display.attributePalette[back]]);
    }
  }
}

// The average colour of the pixels x0..x1-1, y0..y1-1.
std::uint32_t AverageColour(const Display& display, const std::array<std::uint32_t, 256>& rgb, int x0, int x1,
                            int y0, int y1) {
  std::uint32_t red = 0, green = 0, blue = 0, count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint32_t colour = rgb[display.graphics[y * kScreenWidth + x]];
      red += colour >> 16;
      green += (colour >> 8) & 0xFF;
      blue += colour & 0xFF;
      ++count;
    }
  }
  // The rectangle must hold at least one pixel, or this divides by zero; the spans in
  // ComposeGraphics guarantee it.
  return ((red / count) << 16) | ((green / count) << 8) | (blue / count);
}

void ComposeGraphics(const Display& display, int columns, int rows, std::vector<TerminalCell>& cells) {
  std::array<std::uint32_t, 256> rgb{};
  for (int i = 0; i < 256; ++i) rgb[i] = DacColour(display.dac[i]);
  GraphicsArea area = GraphicsAreaFor(columns, rows);
  int halfRows = area.rows * 2;
  // Maps an area column to its range of display pixels. With 106 columns, column 0 covers pixels
  // 0..2 and column 1 covers 3..5. The end is exclusive and at least one past the start.
  auto spanX = [&](int tx) { return std::pair{tx * kScreenWidth / area.columns, std::max(tx * kScreenWidth / area.columns + 1, (tx + 1) * kScreenWidth / area.columns)}; };
  // There can be more half rows than pixel rows: with 240, half rows 0 and 1 both start at pixel
  // row 0, and the minimum of one row keeps their ranges from being empty.
  auto spanY = [&](int ty) { return std::pair{ty * kScreenHeight / halfRows, std::max(ty * kScreenHeight / halfRows + 1, (ty + 1) * kScreenHeight / halfRows)}; };
  for (int row = 0; row < area.rows; ++row) {
    auto [top0, top1] = spanY(2 * row);
    auto [bottom0, bottom1] = spanY(2 * row + 1);
    for (int column = 0; column < area.columns; ++column) {
      auto [x0, x1] = spanX(column);
      TerminalCell& cell = cells[(area.top + row) * columns + area.left + column];
      // The glyph's upper half takes the foreground and the rest the background, so one cell shows
      // two pixel areas stacked.
      cell.glyph = kUpperHalfBlock;
      cell.foreground = AverageColour(display, rgb, x0, x1, top0, top1);
      cell.background = AverageColour(display, rgb, x0, x1, bottom0, bottom1);
    }
  }
}

// A line telling the user the size text mode needs, in the middle of a too small terminal.
void ComposeTooSmall(int columns, int rows, std::vector<TerminalCell>& cells) {
  std::string text = "Enlarge the terminal to at least " + std::to_string(kTerminalColumnsNeeded) + " x " +
                     std::to_string(kTerminalRowsNeeded) + " (now " + std::to_string(columns) + " x " +
                     std::to_string(rows) + ")";
  // A message wider than the terminal starts at column 0 and is cut off at the right edge.
  int start = std::max(0, (columns - static_cast<int>(text.size())) / 2);
  for (int i = 0; i < static_cast<int>(text.size()) && start + i < columns; ++i) {
    cells[(rows / 2) * columns + start + i] = {static_cast<char32_t>(text[i]), 0xC0C0C0, 0};
  }
}

// Layer is 38 for the foreground or 48 for the background. The colour must be 0xRRGGBB with the
// top byte clear, as red is not masked.
void AppendColour(std::string& out, int layer, std::uint32_t colour) {
  out += "\x1b[";
  out += std::to_string(layer);
  out += ";2;";
  out += std::to_string(colour >> 16);
  out += ';';
  out += std::to_string((colour >> 8) & 0xFF);
  out += ';';
  out += std::to_string(colour & 0xFF);
  out += 'm';
}

}  // namespace

std::uint32_t DacColour(const DacEntry& entry) {
  return (Scale6To8(entry.red & 63) << 16) | (Scale6To8(entry.green & 63) << 8) | Scale6To8(entry.blue & 63);
}

GraphicsArea GraphicsAreaFor(int columns, int rows) {
  // A cell is about twice as tall as wide, so a half cell is square; 320 x 200 at 4:3 is 4 : 3 half cells.
  int width = std::min({columns, kScreenWidth, rows * 2 * 4 / 3});
  // An 80 x 24 terminal gives width 64, limited by its height, and (48 + 1) / 2 = 24 rows, with 8
  // columns free on each side. Adding 1 rounds an odd number of half rows up to a whole cell.
  int cellRows = std::min(rows, std::max(1, (width * 3 / 4 + 1) / 2));
  width = std::max(1, width);
  return {.left = (columns - width) / 2, .top = (rows - cellRows) / 2, .columns = width, .rows = cellRows};
}

bool DisplayFitsTerminal(const Display& display, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return false;
  // Graphics is scaled to whatever size there is, while text needs one cell for each character.
  // The front-end's Pump uses the same test to decide whether input is delivered.
  return display.mode == DisplayMode::Graphics || (columns >= kTerminalColumnsNeeded && rows >= kTerminalRowsNeeded);
}

std::vector<TerminalCell> ComposeTerminalCells(const Display& display, int columns, int rows) {
  // Cells the composers don't touch, such as the margins, keep their default value.
  std::vector<TerminalCell> cells(static_cast<std::size_t>(columns) * rows);
  if (columns <= 0 || rows <= 0) return cells;
  if (!DisplayFitsTerminal(display, columns, rows)) {
    ComposeTooSmall(columns, rows, cells);
  } else if (display.mode == DisplayMode::Graphics) {
    ComposeGraphics(display, columns, rows, cells);
  } else {
    ComposeText(display, columns, rows, cells);
  }
  return cells;
}

void UpdateTerminal(TerminalScreen& screen, int columns, int rows, const std::vector<TerminalCell>& cells,
                    std::string& out) {
  // A new size makes the remembered cells useless; emptying them forces the full redraw below.
  if (screen.columns != columns || screen.rows != rows || screen.shown.size() != cells.size()) {
    screen = TerminalScreen{.columns = columns, .rows = rows, .shown = {}};
  }
  bool everything = screen.shown.empty();
  if (everything) {
    // Attributes are reset before the clear so that the screen is not erased in a leftover
    // background colour.
    out += "\x1b[0m\x1b[2J";
    screen.shown.assign(cells.size(), TerminalCell{});
  }
  int cursor = -1;  // cell index the terminal's cursor is on, -1 unknown
  // No 24-bit colour equals these values, so the first cell sent sets both colours, whatever the
  // terminal had before.
  std::uint32_t foreground = 0xFFFFFFFF, background = 0xFFFFFFFF;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    const TerminalCell& cell = cells[i];
    if (!everything && cell == screen.shown[i]) continue;
    // A run of changed neighbours needs only one move. Terminal positions count from 1: at 80
    // columns, index 165 is row 3, column 6.
    if (cursor != i) out += "\x1b[" + std::to_string(i / columns + 1) + ";" + std::to_string(i % columns + 1) + "H";
    if (cell.foreground != foreground) AppendColour(out, 38, foreground = cell.foreground);
    if (cell.background != background) AppendColour(out, 48, background = cell.background);
    AppendUtf8(out, cell.glyph == 0 ? U' ' : cell.glyph);
    screen.shown[i] = cell;
    // After the last column the cursor does not go to the next line by itself, as the front-end
    // turns wrapping off, so the next cell gets an explicit move.
    cursor = (i + 1) % columns == 0 ? -1 : i + 1;
  }
}

}  // namespace quendix
