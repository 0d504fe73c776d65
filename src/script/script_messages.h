// The message texts of evaluation, variable and string errors (static texts, code page 437).
#pragma once

namespace quendix {

inline constexpr const char* kMessageDivideByZero = "Divide by zero";
inline constexpr const char* kMessageZeroPower = "zero or negative ^ zero";
inline constexpr const char* kMessageNegativePower = "negative ^ fractional";
inline constexpr const char* kMessageTangent = "-90\xF8 < tan < 90\xF8";
inline constexpr const char* kMessageArcSine = "-1 < asin < 1";
inline constexpr const char* kMessageArcCosine = "-1 < acos < 1";
inline constexpr const char* kMessageSquareRoot = "Square root negative";
inline constexpr const char* kMessageLogarithm = "Log zero or negative";
inline constexpr const char* kMessageNotDimensioned = "Array not dimensioned";
inline constexpr const char* kMessageIndexRange = "Array index out of range";
inline constexpr const char* kMessageNoGlobals = "Cannot use global variable";
inline constexpr const char* kMessagePixelPosition = "Pixel position";
inline constexpr const char* kMessageGlobalOverflow = "Global variable overflow";
inline constexpr const char* kMessageNoString = "String has not been allocated";
// An expression that no reduction can finish (only from lines that fail the syntax check).
inline constexpr const char* kMessageInvalidExpression = "Invalid expression";
inline constexpr const char* kMessageExpressionTooLong = "Expression too long";

// Declaration errors, raised as ErrorCode 24 with the text as detail.
inline constexpr const char* kMessageArrayTwice = "Variable array cannot be allocated";
inline constexpr const char* kMessageFloatCount = "Float 1 to 16000 elements";
inline constexpr const char* kMessageCharCount = "Char 1 to 64000 elements";

}  // namespace quendix
