// Builds QUENDIX.RGB: group 0 a grey ramp, groups 1 to 15 one hue each, shade 0 darkest.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <iostream>

namespace {

constexpr int kGroups = 16;
constexpr int kShades = 16;

// Fully saturated red, green, blue (0..1) of a hue angle in degrees.
std::array<double, 3> HueColour(double degrees) {
  double h = std::fmod(degrees, 360.0) / 60.0;
  double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  switch (static_cast<int>(h)) {
    case 0: return {1, x, 0};
    case 1: return {x, 1, 0};
    case 2: return {0, 1, x};
    case 3: return {0, x, 1};
    case 4: return {x, 0, 1};
    default: return {1, 0, x};
  }
}

std::uint8_t Component(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 63.0));
}

// Group 0 runs from black to white; every other group from near black to its hue at full strength,
// the brightest shades lifting a little towards white so that highlights read as light.
std::array<std::uint8_t, 768> BuildChart() {
  std::array<std::uint8_t, 768> chart{};
  for (int group = 0; group < kGroups; ++group) {
    std::array<double, 3> hue = group == 0 ? std::array<double, 3>{1, 1, 1} : HueColour((group - 1) * 24.0);
    for (int shade = 0; shade < kShades; ++shade) {
      double level = group == 0 ? shade / 15.0 : (shade + 1) / 16.0;
      double lift = group == 0 ? 0.0 : std::max(0.0, (shade - 11) / 4.0) * 0.35;
      for (int k = 0; k < 3; ++k) {
        chart[(group * kShades + shade) * 3 + k] = Component(hue[k] * level + (1.0 - hue[k]) * lift * level);
      }
    }
  }
  return chart;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-color-chart QUENDIX.RGB\n";
    return 2;
  }
  std::array<std::uint8_t, 768> chart = BuildChart();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(chart.data()), static_cast<std::streamsize>(chart.size()));
  if (!out) {
    std::cerr << "make-color-chart: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
