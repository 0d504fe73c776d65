// Labels and numbers on the graphics screen in the built-in 5 x 7 font.
#include "vga/graphics_text.h"

#include <string>

#include "platform/machine.h"
#include "vga/font_5x7.h"

namespace quendix {

constexpr int kGlyphAdvance = 6;  // five columns and one empty column

void DrawGraphicsGlyph(int x, int y, int colour, std::uint8_t character) {
  const Glyph5x7& glyph = GlyphOf(character);
  const auto value = static_cast<std::uint8_t>(colour & 0xFF);
  auto& screen = TheDisplay().graphics;
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 5; ++column) {
      if (glyph[row] & (0x10 >> column)) screen[static_cast<std::size_t>((y + row) * kScreenWidth + x + column)] = value;
    }
  }
}

int DrawGraphicsText(int x, int y, int colour, std::string_view text) {
  for (char character : text) {
    if (character == '\0') break;  // the text ends at its terminator
    DrawGraphicsGlyph(x, y, colour, static_cast<std::uint8_t>(character));
    x += kGlyphAdvance;
  }
  return x;
}

int DrawGraphicsNumber(int x, int y, int colour, std::int16_t value) {
  return DrawGraphicsText(x, y, colour, std::to_string(value));
}

}  // namespace quendix
