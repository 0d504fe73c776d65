// FormatNumber: seven rounded digits placed by the position of the decimal point.
#include "script/format_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Appends to the static buffer.
struct Writer {
  std::size_t length = 0;
  void Put(char c) {
    if (length + 1 < sizeof formatted) formatted[length++] = c;
  }
  void Put(const char* text, std::size_t count) {
    for (std::size_t i = 0; i < count && text[i] != '\0'; ++i) Put(text[i]);
  }
  // Strips trailing "0" and "." characters, never below `keep` characters.
  void StripTrailing(std::size_t keep) {
    while (length > keep && (formatted[length - 1] == '0' || formatted[length - 1] == '.')) --length;
  }
};

void Compose(const Digits& d, Writer& out) {
  std::size_t start = out.length;
  if (d.point == 0) {
    out.Put("0.", 2);
    out.Put(d.digits, 7);
    out.StripTrailing(start + 1);
  } else if (d.point >= 1 && d.point <= 7) {
    out.Put(d.digits, static_cast<std::size_t>(d.point));
    std::size_t point = out.length;
    out.Put('.');
    out.Put(d.digits + d.point, 7);
    out.StripTrailing(point);
  } else {
    out.Put(d.digits[0]);
    out.Put('.');
    out.Put(d.digits + 1, 6);
    out.StripTrailing(start + 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%d", d.point - 1);
    out.Put(exponent, sizeof exponent);
  }
}

}  // namespace

const char* FormatNumber(float x) {
  Writer out;
  if (x < 0.0f) out.Put('-');
  if (std::isnan(x)) {
    out.Put("NAN", 3);
  } else if (std::isinf(x)) {
    out.Put("INF", 3);
  } else {
    Compose(ToDigits(x), out);
  }
  formatted[out.length] = '\0';
  return formatted;
}

}  // namespace quendix
