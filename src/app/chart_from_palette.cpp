// Turning a palette into the 16 groups of 16 shades of a colour chart.
#include "app/chart_from_palette.h"

namespace quendix {

namespace {

constexpr int kShades = 16;

// Shade s of a ramp through colour (8-bit) at kGivenColourShade: below it the colour scaled
// down towards black, above it the colour lifted towards white, by even steps.
PaletteColour RampShade(const PaletteColour& colour, int shade) {
  PaletteColour out{};
  for (int k = 0; k < 3; ++k) {
    const int value = colour[k];
    const int shaded = shade <= kGivenColourShade
                           ? value * (shade + 1) / (kGivenColourShade + 1)
                           : value + (255 - value) * (shade - kGivenColourShade) / (kShades - kGivenColourShade);
    out[k] = static_cast<std::uint8_t>(shaded);
  }
  return out;
}

void PutColour(ColorChart& chart, int index, const PaletteColour& colour) {
  for (int k = 0; k < 3; ++k) chart[static_cast<std::size_t>(3 * index + k)] = SixBitValue(colour[k]);
}

void PutGreyRamp(ColorChart& chart, int group) {
  for (int shade = 0; shade < kShades; ++shade) {
    const auto level = static_cast<std::uint8_t>(shade * 63 / (kShades - 1));
    for (int k = 0; k < 3; ++k) chart[static_cast<std::size_t>(3 * (group * kShades + shade) + k)] = level;
  }
}

}  // namespace

std::uint8_t SixBitValue(std::uint8_t eightBits) { return static_cast<std::uint8_t>((eightBits * 63 + 127) / 255); }

std::optional<ColorChart> ChartFromPalette(const std::vector<PaletteColour>& colours, std::string& problem) {
  ColorChart chart{};
  if (colours.size() == 256) {
    for (int i = 0; i < 256; ++i) PutColour(chart, i, colours[static_cast<std::size_t>(i)]);
    return chart;
  }
  if (colours.empty() || colours.size() > kLargestRampPalette) {
    problem = "a palette of " + std::to_string(colours.size()) +
              " colours: a chart takes 1 to 15 (one colour group each) or all 256";
    return std::nullopt;
  }
  for (int group = 0; group < 16; ++group) PutGreyRamp(chart, group);
  for (std::size_t k = 0; k < colours.size(); ++k) {
    const int group = static_cast<int>(k) + 1;
    for (int shade = 0; shade < kShades; ++shade) PutColour(chart, group * kShades + shade, RampShade(colours[k], shade));
  }
  return chart;
}

}  // namespace quendix
