// Terminal drawing: the cells are composed first, then compared with what the terminal shows.
#include "frontends/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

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

// A colour's red, green and blue spread over one 64-bit word, 21 bits each, so that the colours
// of up to 8191 pixels add up in one addition a pixel.
std::uint64_t Spread(std::uint32_t colour) {
  return (static_cast<std::uint64_t>(colour >> 16) << 42) | (static_cast<std::uint64_t>((colour >> 8) & 0xFF) << 21) |
         (colour & 0xFF);
}

constexpr int kMostPixelsInOneSum = 8191;

// The average colour of `count` pixels whose spread colours add up to `sum`.
std::uint32_t AverageOfSum(std::uint64_t sum, std::uint32_t count) {
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  const auto red = static_cast<std::uint32_t>(sum >> 42) / count;
  const auto green = static_cast<std::uint32_t>((sum >> 21) & kMask) / count;
  const auto blue = static_cast<std::uint32_t>(sum & kMask) / count;
  return (red << 16) | (green << 8) | blue;
}

// The span [first, end) of source lines that cell line `index` of `cells` covers: the lines
// split evenly, at least one each.
std::pair<int, int> Span(int index, int cells, int lines) {
  const int first = index * lines / cells;
  return {first, std::max(first + 1, (index + 1) * lines / cells)};
}

// The average colour of the pixels x0..x1-1, y0..y1-1, each channel added up on its own.
std::uint32_t AverageOfMany(const Display& display, const std::array<std::uint64_t, 256>& spread, int x0, int x1,
                            int y0, int y1) {
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  std::uint32_t red = 0, green = 0, blue = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint64_t colour = spread[display.graphics[static_cast<std::size_t>(y * kScreenWidth + x)]];
      red += static_cast<std::uint32_t>(colour >> 42);
      green += static_cast<std::uint32_t>((colour >> 21) & kMask);
      blue += static_cast<std::uint32_t>(colour & kMask);
    }
  }
  const auto count = static_cast<std::uint32_t>((x1 - x0) * (y1 - y0));
  return ((red / count) << 16) | ((green / count) << 8) | (blue / count);
}

// The average colour of the pixels x0..x1-1 of the rows y0..y1-1 of each cell column.
void AverageColours(const Display& display, const std::array<std::uint64_t, 256>& spread,
                    const std::vector<std::pair<int, int>>& columns, int y0, int y1, std::vector<std::uint32_t>& out) {
  out.resize(columns.size());
  for (std::size_t column = 0; column < columns.size(); ++column) {
    const auto [x0, x1] = columns[column];
    const int count = (x1 - x0) * (y1 - y0);
    if (count > kMostPixelsInOneSum) {  // a terminal a few cells wide: the channels apart
      out[column] = AverageOfMany(display, spread, x0, x1, y0, y1);
      continue;
    }
    std::uint64_t sum = 0;
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* line = &display.graphics[static_cast<std::size_t>(y * kScreenWidth)];
      for (int x = x0; x < x1; ++x) sum += spread[line[x]];
    }
    out[column] = AverageOfSum(sum, static_cast<std::uint32_t>(count));
  }
}

void ComposeGraphics(const Display& display, int columns, int rows, std::vector<TerminalCell>& cells) {
  std::array<std::uint64_t, 256> spread{};
  for (int i = 0; i < 256; ++i) spread[i] = Spread(DacColour(display.dac[i]));
  GraphicsArea area = GraphicsAreaFor(columns, rows);
  int halfRows = area.rows * 2;
  std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(area.columns));
  for (int column = 0; column < area.columns; ++column) spans[column] = Span(column, area.columns, kScreenWidth);
  std::vector<std::uint32_t> top, bottom;
  for (int row = 0; row < area.rows; ++row) {
    const auto [top0, top1] = Span(2 * row, halfRows, kScreenHeight);
    const auto [bottom0, bottom1] = Span(2 * row + 1, halfRows, kScreenHeight);
    AverageColours(display, spread, spans, top0, top1, top);
    AverageColours(display, spread, spans, bottom0, bottom1, bottom);
    for (int column = 0; column < area.columns; ++column) {
      TerminalCell& cell = cells[(area.top + row) * columns + area.left + column];
      cell.glyph = kUpperHalfBlock;
      cell.foreground = top[static_cast<std::size_t>(column)];
      cell.background = bottom[static_cast<std::size_t>(column)];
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
