// FormatNumber: seven rounded digits placed by the position of the decimal point.
#include "script/format_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quendix {
namespace {

char formatted[32];

// The seven digits of |x|, rounded, and the position of the decimal point relative to them
// (0 when the point stands right before the first digit, as for 0.5 and for 0).
struct Digits {
  char digits[8];
  int point;
};

Digits ToDigits(float x) {
  Digits d{};
  if (x == 0.0f) {
    std::memcpy(d.digits, "0000000", 8);
    return d;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", std::fabs(static_cast<double>(x)));  // d.dddddde±x
  d.digits[0] = text[0];
  std::memcpy(d.digits + 1, text + 2, 6);
  d.digits[7] = '\0';
  d.point = std::atoi(text + 9) + 1;
  return d;
}

// Strips trailing "0" and "." characters from the text, never below `keep` characters.
void StripTrailing(std::string& text, std::size_t keep) {
  while (text.size() > keep && (text.back() == '0' || text.back() == '.')) text.pop_back();
}

std::string Compose(const Digits& d) {
  std::string digits(d.digits);
  if (d.point == 0) {
    std::string text = "0." + digits;
    StripTrailing(text, 1);
    return text;
  }
  if (d.point >= 1 && d.point <= 7) {
    std::string text = digits.substr(0, d.point);
    std::string fraction = "." + digits.substr(d.point);
    StripTrailing(fraction, 0);
    return text + fraction;
  }
  std::string text = digits.substr(0, 1) + "." + digits.substr(1);
  StripTrailing(text, 1);
  return text + "e" + std::to_string(d.point - 1);
}

}  // namespace

const char* FormatNumber(float x) {
  std::string text;
  if (std::isnan(x)) {
    text = "NAN";
  } else if (std::isinf(x)) {
    text = x < 0.0f ? "-INF" : "INF";
  } else {
    text = (x < 0.0f ? "-" : "") + Compose(ToDigits(x));
  }
  std::snprintf(formatted, sizeof formatted, "%s", text.c_str());
  return formatted;
}

}  // namespace quendix
