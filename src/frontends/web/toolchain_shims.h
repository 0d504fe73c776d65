// Forced into every file of the web build: what the C++ library of Debian's emscripten lacks.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
// std::bit_cast as C++20 gives it, through the compiler's own built-in.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast keeps the size");
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
