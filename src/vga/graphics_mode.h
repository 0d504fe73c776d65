// Graphics mode 13h: the switch with its colour chart, clearing the screen, rectangle outlines.
#pragma once

#include <cstdint>

#include "core/system_config.h"

namespace quendix {

// Leaves the display in 320 x 200 x 256 with DAC registers 0..255 loaded from the chart.
void SetGraphicsMode(const ColorChart& chart);
// Writes the low byte of colour into every pixel.
void ClearGraphicsScreen(int colour);
// The outline of the rectangle with inclusive corners (x1, y1), (x2, y2), x1 <= x2, y1 <= y2:
// columns x1 and x2 from y1 to y2, then rows y1 and y2 from x1 to x2. No clipping.
void DrawGraphicsRect(int x1, int y1, int x2, int y2, int colour);
// The same outline on picture (64000 bytes, row 0 at the top) instead of the screen.
void DrawPictureRect(std::uint8_t* picture, int x1, int y1, int x2, int y2, int colour);

}  // namespace quendix
