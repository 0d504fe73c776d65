// The prefix functions and the power operator, each result rounded to 32 bits.
#include "script/functions.h"

#include <cmath>

#include "script/keywords.h"
#include "script/script_messages.h"

namespace quendix {
namespace {

// TAN is defined strictly between these, compared in double precision.
constexpr double kHalfPi = 1.5707963267948966;

float Round32(double value) { return static_cast<float>(value); }

float Sign(float x) { return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f; }

// The functions with a domain: the message when x lies outside it, else none.
const char* DomainError(int code, float x) {
  switch (code) {
    case kFunctionTan:
      return double(x) > -kHalfPi && double(x) < kHalfPi ? nullptr : kMessageTangent;
    case kFunctionAsin:
      return x >= -1.0f && x <= 1.0f ? nullptr : kMessageArcSine;
    case kFunctionAcos:
      return x >= -1.0f && x <= 1.0f ? nullptr : kMessageArcCosine;
    case kFunctionSqrt:
      return x < 0.0f ? kMessageSquareRoot : nullptr;
    case kFunctionLoge:
    case kFunctionLog:
      return x <= 0.0f ? kMessageLogarithm : nullptr;
    default:
      return nullptr;
  }
}

float Evaluated(int code, float x) {
  double d = x;
  switch (code) {
    case kFunctionSin: return Round32(std::sin(d));
    case kFunctionCos: return Round32(std::cos(d));
    case kFunctionTan: return Round32(std::tan(d));
    case kFunctionAsin: return Round32(std::asin(d));
    case kFunctionAcos: return Round32(std::acos(d));
    case kFunctionAtan: return Round32(std::atan(d));
    case kFunctionHsin: return Round32(std::sinh(d));
    case kFunctionHcos: return Round32(std::cosh(d));
    case kFunctionHtan: return Round32(std::tanh(d));
    case kFunctionSqrt: return Round32(std::sqrt(d));
    case kFunctionLoge: return Round32(std::log(d));
    case kFunctionLog: return Round32(std::log10(d));
    case kFunctionAbs: return std::fabs(x);
    case kFunctionInt: return std::floor(x);
    case kFunctionGroup: return std::floor(x * 0.0625f);
    case kFunctionShade: return std::floor(x) - 16.0f * std::floor(x * 0.0625f);
    case kFunctionFrac: return x - std::floor(x);
    case kFunctionMod: return Sign(x);
    default: return x;  // no function has this code
  }
}

}  // namespace

float ApplyFunction(int code, float x, float failed, VariableScope& scope) {
  if (const char* message = DomainError(code, x)) {
    RecordMathError(scope, message);
    return failed;
  }
  return Evaluated(code, x);
}

float Power(float base, float exponent, VariableScope& scope) {
  if (base == 0.0f && !(exponent > 0.0f)) {
    RecordMathError(scope, kMessageZeroPower);
    return base;
  }
  if (base < 0.0f && std::floor(exponent) != exponent) {
    RecordMathError(scope, kMessageNegativePower);
    return base;
  }
  return Round32(std::pow(double(base), double(exponent)));
}

}  // namespace quendix
