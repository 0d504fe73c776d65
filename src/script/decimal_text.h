// Decimal numbers written as text: data file lines, the time details of an animation.
#pragma once

namespace quendix {

// The decimal number at the start of text, as the C library's atof reads it but without its
// hexadecimal, infinity and NaN forms: blanks, a sign, digits with an optional point, an
// optional exponent. No number gives 0; a value beyond float's range gives an infinity.
float ParseDecimalNumber(const char* text);

}  // namespace quendix
