// Drawing the 640 x 400 window picture from text memory and the font, or from graphics memory.
#include "frontends/window_image.h"

#include <array>

namespace quendix {

namespace {

std::uint32_t Argb(const DacEntry& entry) {
  auto scale = [](std::uint8_t v) { return static_cast<std::uint32_t>(((v & 63) << 2) | ((v & 63) >> 4)); };
  return 0xFF000000u | (scale(entry.red) << 16) | (scale(entry.green) << 8) | scale(entry.blue);
}

void DrawText(const Display& display, const TextFont8x8& font, std::vector<std::uint32_t>& pixels) {
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      int offset = TextCellOffset(column, row);
      std::uint8_t character = display.text[offset], attribute = display.text[offset + 1];
      int back = display.backgroundIntensity ? attribute >> 4 : (attribute >> 4) & 7;
      std::uint32_t fore = Argb(display.dac[display.attributePalette[attribute & 15]]);
      std::uint32_t behind = Argb(display.dac[display.attributePalette[back]]);
      const auto& glyph = font[character];
      for (int y = 0; y < 8; ++y) {
        std::uint32_t* line = &pixels[static_cast<std::size_t>((row - 1) * 8 + y) * kWindowImageWidth + (column - 1) * 8];
        for (int x = 0; x < 8; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? fore : behind;
      }
    }
  }
}

void DrawGraphics(const Display& display, std::vector<std::uint32_t>& pixels) {
  std::array<std::uint32_t, 256> colours{};
  for (int i = 0; i < 256; ++i) colours[i] = Argb(display.dac[i]);
  for (int y = 0; y < kScreenHeight; ++y) {
    std::uint32_t* top = &pixels[static_cast<std::size_t>(2 * y) * kWindowImageWidth];
    for (int x = 0; x < kScreenWidth; ++x) top[2 * x] = top[2 * x + 1] = colours[display.graphics[y * kScreenWidth + x]];
    std::copy(top, top + kWindowImageWidth, top + kWindowImageWidth);
  }
}

// The driver's pointer: 16 x 16 in its units (two units a pixel across, one down in mode 13h):
// the screen mask is ANDed with the picture, then the cursor mask XORed over it.
void DrawPointer(const MouseDriver& mouse, std::vector<std::uint32_t>& pixels) {
  int left = mouse.x - mouse.hotSpotX, top = mouse.y - mouse.hotSpotY;
  for (int row = 0; row < 16; ++row) {
    int y = top + row;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int bit = 0; bit < 16; ++bit) {
      int x = left + bit;  // in the driver's 640-wide units, which are the window's pixels
      if (x < 0 || x >= kWindowImageWidth) continue;
      bool screen = (mouse.pointerShape[row] & (0x8000 >> bit)) != 0;
      bool cursor = (mouse.pointerShape[16 + row] & (0x8000 >> bit)) != 0;
      for (int half = 0; half < 2; ++half) {
        std::uint32_t& pixel = pixels[static_cast<std::size_t>(2 * y + half) * kWindowImageWidth + x];
        std::uint32_t value = screen ? pixel : 0xFF000000u;
        if (cursor) value ^= 0x00FFFFFFu;
        pixel = value;
      }
    }
  }
}

}  // namespace

void DrawWindowImage(const Display& display, const TextFont8x8& font, const MouseDriver& mouse,
                     std::vector<std::uint32_t>& pixels) {
  // Both modes cover every pixel: the picture only needs its size.
  pixels.resize(static_cast<std::size_t>(kWindowImageWidth) * kWindowImageHeight);
  if (display.mode == DisplayMode::Graphics) {
    DrawGraphics(display, pixels);
    if (mouse.hideCount == 0) DrawPointer(mouse, pixels);
  } else {
    DrawText(display, font, pixels);
  }
}

}  // namespace quendix
