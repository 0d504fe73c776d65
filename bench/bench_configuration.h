// The configuration the render benchmarks draw with: the given object colour, luster and
// quality; draw mode 0, wire and fast off, no questions and no mouse.
#pragma once

#include "core/system_config.h"

namespace quendix {

inline SystemConfig BenchConfiguration(const char* colour = "15", const char* luster = "1",
                                       const char* quality = "5") {
  SystemConfig config;
  const char* settings[kSettingCount] = {colour, luster, quality, "0", "N", "N", "10", "N", "N", "N"};
  for (int i = 0; i < kSettingCount; ++i) SetFieldText(config.settings[i], settings[i]);
  return config;
}

}  // namespace quendix
