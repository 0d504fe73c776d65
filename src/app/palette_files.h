// Palettes as palette sites and paint programs keep them: lists of hex colours (.hex), GIMP
// palettes (.gpl) and JASC palettes (.pal), read and written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/picture_files.h"

namespace quendix {

enum class PaletteFormat { Hex, Gimp, Jasc };
using PaletteColour = std::array<std::uint8_t, 3>;  // red, green, blue, 0..255

// The format a file name's ending names (.hex, .gpl, .pal, any case); nothing for another.
std::optional<PaletteFormat> PaletteFormatOf(const std::string& path);

// The colours of a palette file in their order; nothing, with problem set ("line 4: ..."), when
// the text is not such a palette. A .hex file holds one RRGGBB a line ("#" before it allowed);
// a .gpl file starts "GIMP Palette", then optional Name:, Columns: and "#" comment lines, then
// "R G B name" lines; a .pal file is "JASC-PAL", "0100", the count, then "R G B" lines.
std::optional<std::vector<PaletteColour>> ParsePalette(const std::string& text, PaletteFormat format,
                                                       std::string& problem);
// The 256 colours of an 8-bit palette as a file of the format, named name where it has a name.
std::string FormatPalette(const RgbPalette& palette, PaletteFormat format, const std::string& name);

}  // namespace quendix
