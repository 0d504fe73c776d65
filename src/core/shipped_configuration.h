// The configuration as the system ships it: what a fresh SystemConfig holds and QUENDIX.CFG is built from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quendix {

// The ten settings in file order: object colour, object luster, object quality, system draw mode,
// system wire mode, system fast mode, playback speed, prompt on save, prompt on exit, mouse driver.
inline constexpr std::array<std::string_view, 10> kShippedSettings = {"15", "1", "5", "0", "N",
                                                                      "N",  "10", "Y", "Y", "Y"};
inline constexpr std::string_view kShippedWorkDirectory = "C:\\WORK";
inline constexpr std::string_view kShippedVideoDirectory = "C:\\VIDEO";

// The sixteen environment colours (red, green, blue, 0..63) in role order.
inline constexpr std::array<std::array<std::uint8_t, 3>, 16> kShippedEnvironmentColours = {{
    {6, 10, 22},   // page open
    {2, 3, 8},     // page shadow
    {44, 48, 54},  // text normal
    {63, 62, 46},  // text highlight
    {4, 4, 10},    // cursor text
    {58, 46, 10},  // cursor background
    {63, 63, 63},  // cursor line text
    {12, 26, 42},  // cursor line background
    {63, 63, 52},  // message text
    {6, 24, 32},   // message box
    {42, 8, 8},    // message error box
    {42, 24, 0},   // message memory error
    {32, 52, 58},  // title text
    {63, 48, 16},  // title text highlight
    {20, 36, 46},  // title border
    {0, 0, 4},     // background
}};

// A fixed zero-terminated field holding text (cut to N - 1 characters), for constant initialisers.
template <std::size_t N>
constexpr std::array<char, N> FixedField(std::string_view text) {
  std::array<char, N> field{};
  for (std::size_t i = 0; i < text.size() && i + 1 < N; ++i) field[i] = text[i];
  return field;
}

}  // namespace quendix
