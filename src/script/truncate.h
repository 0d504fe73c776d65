// Float to 16-bit integer conversions of the script language.
#pragma once

#include <cmath>
#include <cstdint>

namespace quendix {

// Truncates toward zero and keeps the low 16 bits. Values beyond the 32-bit range and NaN give
// -32768, the processor's integer-indefinite result.
inline std::int16_t TruncateToInt16(float value) {
  if (!(std::fabs(value) < 2147483648.0f)) return INT16_MIN;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(value) & 0xFFFF));
}

// Truncates toward zero to 32 bits, for values that are range-checked afterwards. Values beyond
// the 32-bit range and NaN give INT32_MIN, which every such check refuses.
inline std::int32_t TruncateToInt32(float value) {
  if (!(std::fabs(value) < 2147483648.0f)) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

}  // namespace quendix
