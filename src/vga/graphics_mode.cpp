// Graphics mode 13h: the switch with its colour chart, clearing the screen, rectangle outlines.
#include "vga/graphics_mode.h"

#include "platform/machine.h"

namespace quendix {
namespace {

// Rectangles have one drawing routine, which works on a 64000-byte picture; the screen version
// hands it the display's graphics memory. A pixel lands at y * 320 + x with no bounds test, so
// both corners must lie inside 320 x 200.
void PutPixel(std::uint8_t* picture, int x, int y, std::uint8_t colour) {
  picture[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
}

}  // namespace

void SetGraphicsMode(const ColorChart& chart) {
  EnableDefaultPaletteLoading(true);
  SetGraphicsVideoMode();
  // Loaded after the mode switch, so the registers end up holding the chart's colours.
  LoadDacBlock(0, 256, chart.data());
}

void ClearGraphicsScreen(int colour) { TheDisplay().graphics.fill(static_cast<std::uint8_t>(colour & 0xFF)); }

void DrawGraphicsRect(int x1, int y1, int x2, int y2, int colour) {
  DrawPictureRect(TheDisplay().graphics.data(), x1, y1, x2, y2, colour);
}

void DrawPictureRect(std::uint8_t* picture, int x1, int y1, int x2, int y2, int colour) {
  const auto value = static_cast<std::uint8_t>(colour & 0xFF);
  for (int y = y1; y <= y2; ++y) {
    PutPixel(picture, x1, y, value);
    PutPixel(picture, x2, y, value);
  }
  for (int x = x1; x <= x2; ++x) {
    PutPixel(picture, x, y1, value);
    PutPixel(picture, x, y2, value);
  }
}

}  // namespace quendix
