// Reading the decimal number at the start of a text, as data files and time details hold them.
#include "script/decimal_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "script/keywords.h"

namespace quendix {
namespace {

std::size_t SkipDigits(const char* text, std::size_t i) {
  while (IsAsciiDigit(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

}  // namespace

// Finds the extent of the number by hand and passes only that to strtod, so 0x1F stops after its
// first 0 and gives 0.
float ParseDecimalNumber(const char* text) {
  std::size_t start = 0;
  while (text[start] == ' ' || text[start] == '\t') ++start;
  std::size_t i = start + ((text[start] == '+' || text[start] == '-') ? 1 : 0);
  std::size_t mantissa = i;
  i = SkipDigits(text, i);
  // One digit on either side of the point is enough: 5. and .5 are numbers, a lone sign or point
  // is not.
  bool digits = i > mantissa;
  if (text[i] == '.') {
    std::size_t fraction = i + 1;
    i = SkipDigits(text, fraction);
    digits = digits || i > fraction;
  }
  if (!digits) return 0.0f;
  if (text[i] == 'e' || text[i] == 'E') {
    std::size_t exponent = i + 1 + ((text[i + 1] == '+' || text[i + 1] == '-') ? 1 : 0);
    std::size_t end = SkipDigits(text, exponent);
    // An e with no digits after it is left out, so 2e+ gives 2.
    if (end > exponent) i = end;
  }
  double value = std::strtod(std::string(text + start, i - start).c_str(), nullptr);
  // Converting a double beyond float's range is undefined in C++, so a value like 1e39 becomes an
  // infinity here first.
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

}  // namespace quendix
