// PositionList: up to 30 elementary shifts and rotations that carry a point between coordinates.
#pragma once

#include <array>
#include <cstdint>

namespace quendix {

constexpr int kPositionListEntries = 30;

// Entry kinds: shifts along x, y, z (value = distance), rotations about x, y, z (value = radians).
enum PositionKind : std::int16_t {
  kShiftX = 0,
  kShiftY = 1,
  kShiftZ = 2,
  kRotateX = 3,
  kRotateY = 4,
  kRotateZ = 5,
};

// Only entries first to count - 1 take part; loops and calls restore first and count on return.
struct PositionList {
  std::int16_t first = 0;
  std::int16_t count = 0;
  std::array<std::int16_t, kPositionListEntries> kind{};
  std::array<float, kPositionListEntries> value{};
};

}  // namespace quendix
