// Labels and numbers on the graphics screen in the built-in 5 x 7 font.
#pragma once

#include <cstdint>
#include <string_view>

namespace quendix {

// Draws the glyph of character with its top-left pixel at (x, y); clear bits leave the picture.
void DrawGraphicsGlyph(int x, int y, int colour, std::uint8_t character);
// Draws the text one glyph every 6 pixels; returns x + 6 * length, the x for a following text.
int DrawGraphicsText(int x, int y, int colour, std::string_view text);
// Draws a signed 16-bit value in decimal ("-" for negatives, no padding); returns as DrawGraphicsText.
int DrawGraphicsNumber(int x, int y, int colour, std::int16_t value);
// DrawGraphicsGlyph and DrawGraphicsText on picture (64000 bytes, row 0 at the top) instead of
// the screen.
void DrawPictureGlyph(std::uint8_t* picture, int x, int y, int colour, std::uint8_t character);
int DrawPictureText(std::uint8_t* picture, int x, int y, int colour, std::string_view text);

}  // namespace quendix
