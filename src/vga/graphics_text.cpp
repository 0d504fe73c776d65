// Labels and numbers on the graphics screen in the built-in 5 x 7 font.
#include "vga/graphics_text.h"

#include <string>

#include "platform/machine.h"
#include "vga/font_5x7.h"

namespace quendix {

// Text goes glyph by glyph into a 64000-byte picture, and the screen versions pass the display's
// graphics memory to the same routines. Nothing is clipped, so the caller must leave room for
// whole glyphs.
constexpr int kGlyphAdvance = 6;  // five columns and one empty column

void DrawPictureGlyph(std::uint8_t* picture, int x, int y, int colour, std::uint8_t character) {
  const Glyph5x7& glyph = GlyphOf(character);
  const auto value = static_cast<std::uint8_t>(colour & 0xFF);
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 5; ++column) {
      // The mask moves from bit 4 to bit 0: a row of 0x11 sets only x and x + 4.
      if (glyph[row] & (0x10 >> column)) picture[static_cast<std::size_t>((y + row) * kScreenWidth + x + column)] = value;
    }
  }
}

int DrawPictureText(std::uint8_t* picture, int x, int y, int colour, std::string_view text) {
  for (char character : text) {
    if (character == '\0') break;  // the text ends at its terminator
    DrawPictureGlyph(picture, x, y, colour, static_cast<std::uint8_t>(character));
    x += kGlyphAdvance;
  }
  // Three characters from x = 10 return 28.
  return x;
}

void DrawGraphicsGlyph(int x, int y, int colour, std::uint8_t character) {
  DrawPictureGlyph(TheDisplay().graphics.data(), x, y, colour, character);
}

int DrawGraphicsText(int x, int y, int colour, std::string_view text) {
  return DrawPictureText(TheDisplay().graphics.data(), x, y, colour, text);
}

int DrawGraphicsNumber(int x, int y, int colour, std::int16_t value) {
  // The temporary string lives until the call returns, so the view into it stays valid.
  return DrawGraphicsText(x, y, colour, std::to_string(value));
}

}  // namespace quendix
