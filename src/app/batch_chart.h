// The colour chart a palette file or a chart file names, for the commands that take one.
#pragma once

#include <optional>
#include <string>

#include "core/system_config.h"

namespace quendix {

// The chart made from a .hex, .gpl or .pal palette (as chart import makes it), or read from a
// .RGB chart file of 768 bytes. Prints the problem on stderr and gives nothing when it fails.
std::optional<ColorChart> ReadChartOrPalette(const std::string& hostPath);

}  // namespace quendix
