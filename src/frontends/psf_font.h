// Console fonts (PSF1 and PSF2) in memory, turned into the 256 glyphs of code page 437, 8 x 8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quendix {

// A console font as the file holds it: glyph bitmaps, rows top to bottom, bytesPerRow bytes a
// row with the leftmost pixel in the top bit, and the Unicode table when the file has one.
struct PsfFont {
  int width = 0, height = 0;
  int glyphCount = 0;
  int bytesPerRow = 0;
  std::vector<std::uint8_t> bitmaps;  // glyphCount * height * bytesPerRow bytes
  std::unordered_map<char32_t, int> glyphOfCodePoint;
};

// Reads the bytes of a PSF1 or PSF2 font. Nothing, with the reason in error, when they are not
// a whole console font.
std::optional<PsfFont> ParsePsfFont(const std::vector<std::uint8_t>& data, std::string& error);

// The 8 x 8 text font: rows 0..7 of each of the 256 code page 437 characters, top bit leftmost.
using TextFont8x8 = std::array<std::array<std::uint8_t, 8>, 256>;

// Glyphs taken by position: glyph n shows byte n (a font in code page 437 order).
std::optional<TextFont8x8> Cp437FontByPosition(const PsfFont& font);
// Glyphs taken through the font's Unicode table and the code page 437 mapping; a character the
// font lacks shows its "?" glyph. Nothing when the font has no Unicode table.
std::optional<TextFont8x8> Cp437FontByUnicode(const PsfFont& font);

}  // namespace quendix
