// The prefix functions and the power operator, each result rounded to 32 bits.
#include "script/functions.h"

#include <cmath>

#include "core/whole_numbers.h"
#include "script/script_messages.h"

namespace quendix {

float Power(float base, float exponent, VariableScope& scope) {
  // Negated so that a NaN exponent is refused along with 0 ^ 0 and 0 ^ -1.
  if (base == 0.0f && !(exponent > 0.0f)) {
    RecordMathError(scope, kMessageZeroPower);
    return base;
  }
  if (base < 0.0f && std::floor(exponent) != exponent) {
    RecordMathError(scope, kMessageNegativePower);
    return base;
  }
  const double power = std::pow(double(base), double(exponent));
  // Only a double overflow from finite operands counts: 10 ^ 400 gives 0 here, while 10 ^ 39 fits
  // a double and turns infinite in Round32 without an error.
  if (std::isinf(power) && std::isfinite(base) && std::isfinite(exponent)) {
    RecordLibraryError(scope);
    return 0.0f;
  }
  return functions::Round32(power);
}

float ArrayElementValue(VariableScope& scope, int letter, float i, float j, bool twoIndices) {
  const std::int16_t first = TruncateToInt16(i);
  // A negative index wraps high, -1 to 65535, so the upper bounds below cover it as well.
  std::uint16_t position = static_cast<std::uint16_t>(first);
  // With a second dimension of 10, [2][3] is position 23; only this combined position is
  // range-checked, not each index.
  if (twoIndices) position = static_cast<std::uint16_t>(first * scope.arrayDims[letter].second + TruncateToInt16(j));
  const ArrayData& data = scope.arrayData[letter];
  switch (scope.arrayKind[letter]) {
    case kArrayNone:
      RecordMathError(scope, kMessageNotDimensioned);
      return 0.0f;
    case kArrayFloat:
      if (position < scope.arrayDims[letter].count && position < data.floats.size()) return data.floats[position];
      break;
    default:
      if (position < scope.arrayDims[letter].count && position < data.chars.size()) return data.chars[position];
      break;
  }
  // Reached by the breaks above, when the position fails either the count or the stored size.
  RecordMathError(scope, kMessageIndexRange);
  return 0.0f;
}

}  // namespace quendix
