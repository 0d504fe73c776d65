// Whole numbers from script values (float32), defined for every float: NaN, infinities and huge values included.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace quendix {

enum class Rounding : std::uint8_t { kTowardZero, kDown, kUp };

// value rounded as asked (trunc, floor or ceil) when the result lies within int16; none for NaN,
// infinities and results outside -32768..32767. Pixel positions and offsets are 16-bit, so a
// value outside that range names no pixel and its point is not drawn.
inline std::optional<std::int16_t> WholeInt16(float value, Rounding rounding) {
  // Inside this range every rounding stays within int16, and a float's truncation to int32 is
  // exact: the common case costs a conversion and a compare, not a floor or ceil of a double.
  if (value > -32767.0f && value < 32767.0f) {
    const auto whole = static_cast<std::int32_t>(value);
    const auto back = static_cast<float>(whole);
    if (rounding == Rounding::kDown) return static_cast<std::int16_t>(whole - (value < back ? 1 : 0));
    if (rounding == Rounding::kUp) return static_cast<std::int16_t>(whole + (value > back ? 1 : 0));
    return static_cast<std::int16_t>(whole);
  }
  const double exact = value;
  const double whole = rounding == Rounding::kDown ? std::floor(exact)
                       : rounding == Rounding::kUp ? std::ceil(exact)
                                                   : std::trunc(exact);
  if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

// Truncates toward zero and keeps the low 16 bits, as a 16-bit register holds a script value.
// Values beyond the 32-bit range and NaN give -32768, the processor's integer-indefinite result.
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
