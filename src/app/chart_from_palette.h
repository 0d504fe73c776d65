// A colour chart from a palette's colours: a few colours become ramps of shades that the light
// details can darken and brighten, a whole 256-colour palette is taken as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/palette_files.h"
#include "core/system_config.h"

namespace quendix {

// The shade a colour of up to 15 becomes in its group, the middle of the 16: the one a surface
// lit by the ambience alone keeps.
constexpr int kGivenColourShade = 8;
constexpr int kLargestRampPalette = 15;

// An 8-bit value as the chart's 6 bits, rounded: v * 63 / 255 to the nearest.
std::uint8_t SixBitValue(std::uint8_t eightBits);

// 256 colours: the chart holds them in their order, each value rounded to 6 bits. 1 to 15
// colours: group 0 a grey ramp from black to white, group k (1..count) the ramp of colour k,
// rising in brightness from near black through the colour itself at kGivenColourShade towards
// white, and the groups after the last colour grey ramps too. Nothing, with problem set, for
// any other number of colours.
std::optional<ColorChart> ChartFromPalette(const std::vector<PaletteColour>& colours, std::string& problem);

}  // namespace quendix
