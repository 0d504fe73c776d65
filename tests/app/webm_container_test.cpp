// The EBML pieces of the WebM muxer.
#include "app/webm_container.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

TEST(WebmContainer, SizesAreTheShortestVintThatIsNotUnknown) {
  struct Case {
    std::uint64_t size;
    int minimum;
    std::vector<std::uint8_t> bytes;
  } const cases[] = {
      {0, 1, {0x80}},       {126, 1, {0xFE}},       {127, 1, {0x40, 0x7F}},  {16382, 1, {0x7F, 0xFE}},
      {16383, 1, {0x20, 0x3F, 0xFF}}, {5, 8, {0x01, 0, 0, 0, 0, 0, 0, 0x05}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    PutEbmlSize(out, c.size, c.minimum);
    EXPECT_EQ(out, c.bytes) << c.size;
  }
}

TEST(WebmContainer, ElementsCarryTheirIdSizeAndValue) {
  std::vector<std::uint8_t> out;
  PutEbmlUnsigned(out, 0x2AD7B1, 1000000);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x2A, 0xD7, 0xB1, 0x83, 0x0F, 0x42, 0x40}));
  out.clear();
  PutEbmlString(out, 0x4282, "webm");
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x42, 0x82, 0x84, 'w', 'e', 'b', 'm'}));
  out.clear();
  PutEbmlFloat(out, 0x4489, 1.0);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x44, 0x89, 0x88, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
  out.clear();
  PutEbmlUnsigned(out, 0xD7, 0);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xD7, 0x81, 0x00}));
}

}  // namespace
}  // namespace quendix
