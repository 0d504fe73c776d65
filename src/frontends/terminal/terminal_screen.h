// Drawing the display memory into a terminal as escape sequences: 24-bit colour, code page 437 as
// Unicode, half-block cells for graphics mode, and only the cells that changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace quendix {

// One terminal cell: what it shows and its colours as 0xRRGGBB.
struct TerminalCell {
  char32_t glyph = U' ';
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;

  bool operator==(const TerminalCell&) const = default;
};

// What the terminal shows now. An empty cell list means nothing is known: the next render
// clears the terminal and writes every cell.
struct TerminalScreen {
  int columns = 0, rows = 0;
  std::vector<TerminalCell> shown;
};

// The terminal size text mode needs.
constexpr int kTerminalColumnsNeeded = kTextColumns;
constexpr int kTerminalRowsNeeded = kTextRows;

// Where graphics mode lands: a block of cells, each showing two pixels one above the other.
struct GraphicsArea {
  int left = 0, top = 0;  // first cell, 0-based
  int columns = 0, rows = 0;
};
// The largest area of a columns x rows terminal that shows 320 x 200 at the 4:3 shape of the
// original screen (at most one cell per pixel across).
GraphicsArea GraphicsAreaFor(int columns, int rows);

// True when the display can be shown on a columns x rows terminal: graphics mode on any size,
// text mode on at least 80 x 50 cells (else the terminal shows how much larger it must be).
bool DisplayFitsTerminal(const Display& display, int columns, int rows);

// The cells the display should show on a columns x rows terminal.
std::vector<TerminalCell> ComposeTerminalCells(const Display& display, int columns, int rows);

// Appends to out what brings the terminal from screen.shown to cells, and records it as shown.
// Resizing the screen (a different columns or rows) redraws everything.
void UpdateTerminal(TerminalScreen& screen, int columns, int rows, const std::vector<TerminalCell>& cells,
                    std::string& out);

// 6-bit DAC components as 0xRRGGBB.
std::uint32_t DacColour(const DacEntry& entry);

}  // namespace quendix
