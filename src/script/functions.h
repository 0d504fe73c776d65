// The arithmetic of expressions: the prefix functions and the power operator.
#pragma once

#include <cmath>

#include "script/keywords.h"
#include "script/script_messages.h"
#include "script/variable_scope.h"

namespace quendix {

namespace functions {

// TAN is defined strictly between these, compared in double precision.
constexpr double kHalfPi = 1.5707963267948966;

inline float Round32(double value) { return static_cast<float>(value); }

inline float Sign(float x) { return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f; }

// The functions with a domain: the message when x lies outside it, else none.
inline const char* DomainError(int code, float x) {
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

// The elementary functions in double precision on the float argument, rounded to 32 bits.
inline float Evaluated(int code, float x) {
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

}  // namespace functions

// HSIN and HCOS overflow the library's double range where |x| passes about 710; the other
// functions either have a domain the evaluator checks first or stay finite.
inline bool LibraryOverflows(int code, float x) {
  if (code != kFunctionHsin && code != kFunctionHcos) return false;
  return std::isfinite(x) && std::isinf(std::cosh(static_cast<double>(x)));
}

// The function of the given code (10..28) at x. A domain error counts in the scope and gives
// `failed` back unchanged; a range error of the library raises code 18 and gives 0. Inline, so
// that a caller with a known code gets that function alone.
inline float ApplyFunction(int code, float x, float failed, VariableScope& scope) {
  if (const char* message = functions::DomainError(code, x)) {
    RecordMathError(scope, message);
    return failed;
  }
  if (LibraryOverflows(code, x)) {
    RecordLibraryError(scope);
    return 0.0f;
  }
  return functions::Evaluated(code, x);
}

// base ^ exponent; 0 ^ (not above 0) and negative ^ fraction are errors that give base back; a
// power beyond the library's double range raises code 18 and gives 0.
float Power(float base, float exponent, VariableScope& scope);

// x + y and x * y. When both are NaN the result is the left one's NaN (quieted): the processor
// keeps the NaN of the operand it is handed first, and the compiler may hand over the operands of
// + and * in either order, so the order is fixed to give every path the same bits.
inline float Sum(float x, float y) {
#if defined(__x86_64__)
  __asm__("addss %1, %0" : "+x"(x) : "x"(y));
  return x;
#else
  return x != x ? x + 0.0f : x + y;
#endif
}
inline float Product(float x, float y) {
#if defined(__x86_64__)
  __asm__("mulss %1, %0" : "+x"(x) : "x"(y));
  return x;
#else
  return x != x ? x * 1.0f : x * y;
#endif
}

// x / y; a divisor of 0 is an error that gives x back.
inline float Quotient(float x, float y, VariableScope& scope) {
  if (y == 0.0f) {
    RecordMathError(scope, kMessageDivideByZero);
    return x;
  }
  return x / y;
}

// The element [i] (twoIndices false) or [i][j] of the letter's array: its position is trunc(i),
// or trunc(i) x second dimension + trunc(j), in 16 bits. A letter without an array and a position
// not below the element count are errors that give 0.
float ArrayElementValue(VariableScope& scope, int letter, float i, float j, bool twoIndices);

}  // namespace quendix
