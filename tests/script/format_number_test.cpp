// FormatNumber, by a table of numbers and their text forms.
#include "script/format_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quendix {
namespace {

struct FormatCase {
  float value;
  const char* text;
};

TEST(FormatNumber, NumbersGiveTheirTextForms) {
  const FormatCase cases[] = {
      // zero and 0.1 <= |x| < 1: "0." and the digits
      {0.0f, "0"}, {0.5f, "0.5"}, {0.1f, "0.1"}, {1.0f / 3.0f, "0.3333333"}, {2.0f / 3.0f, "0.6666667"},
      {0.25f, "0.25"}, {-0.5f, "-0.5"},
      // 1 <= |x| < 10^7: the digits before the point, the fraction stripped
      {1.5f, "1.5"}, {100.0f, "100"}, {10.0f, "10"}, {1234567.0f, "1234567"}, {9999999.0f, "9999999"},
      {-1234.5f, "-1234.5"}, {1.0f, "1"}, {3.14159274f, "3.141593"}, {1.0000001f, "1"},
      // otherwise one digit, the rest stripped, and the exponent
      {0.05f, "5e-2"}, {0.0123f, "1.23e-2"}, {12345678.0f, "1.234568e7"}, {1e8f, "1e8"}, {1e7f, "1e7"},
      {1e15f, "1e15"}, {1e-10f, "1e-10"}, {-3e20f, "-3e20"}, {0.099999994f, "9.999999e-2"},
      {0.0999999999f, "0.1"}, {1.251220703125e-3f, "1.251221e-3"},
      // no number at all
      {std::numeric_limits<float>::infinity(), "INF"}, {-std::numeric_limits<float>::infinity(), "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NAN"},
  };
  for (const FormatCase& c : cases) EXPECT_STREQ(FormatNumber(c.value), c.text) << c.text;
}

TEST(FormatNumber, NextCallOverwritesTheBuffer) {
  const char* first = FormatNumber(1.0f);
  FormatNumber(2.0f);
  EXPECT_STREQ(first, "2");
}

}  // namespace
}  // namespace quendix
