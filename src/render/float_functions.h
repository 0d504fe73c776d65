// Elementary functions of float32 values that give the same bits on every host.
//
// The C libraries' float versions (cosf, sinf, atan2f, hypotf) differ in the last bit from one
// library to the next; their double versions, rounded once to float, agree, and a hypotenuse
// needs no library at all. So a picture is the
// same from every build, the web edition's included. (powf is the same in both libraries the
// builds use, and stays as it is.)
#pragma once

#include <cmath>

namespace quendix {

inline float FloatCos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float FloatSin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float FloatAtan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
// The squares of two floats and their sum are exact or rounded once in double, and the square
// root is rounded correctly on every host, so this needs no library's hypot (and is faster than
// any); an infinite side gives infinity even beside a NaN, as hypot does.
inline float FloatHypot(float x, float y) {
  if (std::isinf(x) || std::isinf(y)) return INFINITY;
  const double dx = x;
  const double dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace quendix
