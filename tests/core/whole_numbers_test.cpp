// Whole numbers from floats: every rounding, and a defined answer for NaN, infinities and huge values.
#include "core/whole_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace quendix {
namespace {

// Checks two conversions from float to 16 bits that treat values out of range differently.
// WholeInt16 rounds in the requested direction and gives no value when the result does not fit,
// while TruncateToInt16 gives a number for every input tested.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(WholeInt16Test, RoundsEachWayAndRefusesWhatHasNo16BitValue) {
  struct Case {
    float value;
    // The range applies after rounding: -32768.5 goes down to -32769, which does not fit, yet
    // toward zero and up both give -32768.
    std::optional<std::int16_t> towardZero, down, up;
  } const cases[] = {
      {0.0f, 0, 0, 0},
      {-0.0f, 0, 0, 0},
      {1.5f, 1, 1, 2},
      {-1.5f, -1, -2, -1},
      {-0.25f, 0, -1, 0},
      {99.5f, 99, 99, 100},
      {32767.0f, 32767, 32767, 32767},
      {32767.5f, 32767, 32767, std::nullopt},  // its ceiling is past the range
      {-32768.0f, -32768, -32768, -32768},
      {-32768.5f, -32768, std::nullopt, -32768},
      {40000.0f, std::nullopt, std::nullopt, std::nullopt},
      {-1e30f, std::nullopt, std::nullopt, std::nullopt},
      {3.4e38f, std::nullopt, std::nullopt, std::nullopt},
      {kInf, std::nullopt, std::nullopt, std::nullopt},
      {-kInf, std::nullopt, std::nullopt, std::nullopt},
      {kNaN, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WholeInt16(c.value, Rounding::kTowardZero), c.towardZero) << c.value;
    EXPECT_EQ(WholeInt16(c.value, Rounding::kDown), c.down) << c.value;
    EXPECT_EQ(WholeInt16(c.value, Rounding::kUp), c.up) << c.value;
  }
}

// The definition the quick path must give: the double's floor, ceiling or truncation, when it
// lies within int16.
std::optional<std::int16_t> WholeByDouble(float value, Rounding rounding) {
  const double exact = value;
  const double whole = rounding == Rounding::kDown ? std::floor(exact)
                       : rounding == Rounding::kUp ? std::ceil(exact)
                                                   : std::trunc(exact);
  if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

TEST(WholeInt16Test, AgreesWithTheDoubleRoundingsOnEveryKindOfFloat) {
  const auto check = [](float value) {
    for (Rounding rounding : {Rounding::kTowardZero, Rounding::kDown, Rounding::kUp}) {
      ASSERT_EQ(WholeInt16(value, rounding), WholeByDouble(value, rounding)) << value << " " << static_cast<int>(rounding);
    }
  };
  // Each whole number of the range and past its ends, with its neighbouring floats.
  for (int n = -32780; n <= 32780; ++n) {
    const auto whole = static_cast<float>(n);
    check(whole);
    check(std::nextafter(whole, -kInf));
    check(std::nextafter(whole, kInf));
    check(whole + 0.5f);
  }
  // A spread of bit patterns over every float, NaNs and infinities included.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 7919) {
    float value = 0.0f;
    const auto pattern = static_cast<std::uint32_t>(bits);
    std::memcpy(&value, &pattern, sizeof value);
    check(value);
  }
}

TEST(TruncateToInt16Test, KeepsTheLow16BitsAndGivesIndefiniteBeyond32Bits) {
  EXPECT_EQ(TruncateToInt16(3.9f), 3);
  EXPECT_EQ(TruncateToInt16(-3.9f), -3);
  EXPECT_EQ(TruncateToInt16(65536.0f + 300.0f), 300);
  // The low 16 bits are read as signed, so 40000 becomes -25536. 3e9 is already past the 32-bit
  // limit of 2147483647 and gives INT16_MIN instead of wrapped bits.
  EXPECT_EQ(TruncateToInt16(40000.0f), 40000 - 65536);
  EXPECT_EQ(TruncateToInt16(3e9f), INT16_MIN);
  EXPECT_EQ(TruncateToInt16(kNaN), INT16_MIN);
  EXPECT_EQ(TruncateToInt16(-kInf), INT16_MIN);
}

}  // namespace
}  // namespace quendix
