// The colour chart and glyph file as the system ships them, built into quendix-batch.
#pragma once

#include <string_view>

namespace quendix {

// The 768 bytes of the shipped QUENDIX.RGB.
std::string_view ShippedColorChartBytes();
// The text of the shipped QUENDIX.FNF, code page 437.
std::string_view ShippedGlyphText();

}  // namespace quendix
