// Font5x7: the built-in graphics font of digits, upper-case letters and a few symbols.
#pragma once

#include <array>
#include <cstdint>

namespace quendix {

// Seven rows from the top; bit 4 is the leftmost of five columns, bit 0 the rightmost.
using Glyph5x7 = std::array<std::uint8_t, 7>;

struct Font5x7 {
  std::array<Glyph5x7, 10> digits;
  std::array<Glyph5x7, 26> letters;
  std::array<Glyph5x7, 13> symbols;  // . , : + - < > e, arrows up, down, right, left, blank
};

const Font5x7& TheFont5x7();
// The glyph of a character byte: a digit, an upper-case letter, a symbol of the table, else blank.
const Glyph5x7& GlyphOf(std::uint8_t character);

}  // namespace quendix
