// The drawing state of a running script: what the settings start each object's action details
// with and the statements change (COLOR, LUSTER, QUALITY, MODE, WIRE, FAST, NORMAL).
#pragma once

#include <cstdint>

namespace quendix {

struct DrawingState {
  std::int16_t colour = 0;
  std::int16_t luster = 0;
  float quality = 0.0f;
  std::int16_t wireFlag = 0;
  std::int16_t fastFlag = 0;
  std::int16_t drawingMode = 0;
};

}  // namespace quendix
