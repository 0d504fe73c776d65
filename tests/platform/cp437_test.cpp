// Code page 437 and UTF-8: the one decoder, and the conversions of whole texts built on it.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

// Checks the decoding of the one character at the start of a byte string, then the conversion of
// whole texts in both directions. Incomplete comes with length 0, as more bytes could still finish
// the character, while Invalid comes with the number of bytes found to be broken.
TEST(Utf8Decoder, DecodesTheCharacterAtTheStartByTable) {
  struct Case {
    std::string bytes;
    Utf8Status status;
    char32_t codePoint;
    std::size_t length;
  } cases[] = {
      {"A", Utf8Status::Complete, U'A', 1},
      {"Ab", Utf8Status::Complete, U'A', 1},
      {"\xC3\xA9x", Utf8Status::Complete, U'\u00E9', 2},    // é
      {"\xCF\x80", Utf8Status::Complete, U'\u03C0', 2},     // π
      {"\xE2\x96\xBA", Utf8Status::Complete, U'\u25BA', 3}, // ►
      {"\xF0\x9F\x98\x80", Utf8Status::Complete, U'\U0001F600', 4},
      {"", Utf8Status::Incomplete, 0, 0},
      {"\xC3", Utf8Status::Incomplete, 0, 0},
      {"\xE2\x96", Utf8Status::Incomplete, 0, 0},
      {"\xF0\x9F\x98", Utf8Status::Incomplete, 0, 0},
      {"\x80", Utf8Status::Invalid, 0, 1},   // a continuation byte starts nothing
      {"\xFF", Utf8Status::Invalid, 0, 1},
      {"\xC3" "A", Utf8Status::Invalid, 0, 1},
      {"\xE2\x96" "A", Utf8Status::Invalid, 0, 2},  // broken at its third byte
  };
  for (const Case& c : cases) {
    const Utf8Character decoded = DecodeUtf8(c.bytes);
    // PrintToString shows unprintable bytes as escapes, which keeps a failure message readable.
    EXPECT_EQ(decoded.status, c.status) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.codePoint, c.codePoint) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << ::testing::PrintToString(c.bytes);
  }
}

TEST(Utf8Decoder, WholeTextsToCodePage437AndBack) {
  EXPECT_EQ(Utf8ToCp437("2\xCF\x80 45\xC2\xB0 3\xC2\xB2"), "2\xE3 45\xF8 3\xFD");
  EXPECT_EQ(Utf8ToCp437("\xE2\x82\xAC"), "?") << "the euro sign is not in code page 437";
  // The byte C3 needs a continuation byte and gets b, so it becomes one ? and b survives; the
  // unfinished E2 96 gives two. The literal is split because b is a hex digit and would join the
  // escape.
  EXPECT_EQ(Utf8ToCp437("a\xC3" "b\xE2\x96"), "a?b??") << "each byte that starts no character is one ?";
  EXPECT_EQ(Cp437ToUtf8("\xE3\xF8\xFD\xB0"), "\xCF\x80\xC2\xB0\xC2\xB2\xE2\x96\x91");
  // Each byte must come back as itself, which fails if two bytes share one Unicode character.
  for (int byte = 32; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << byte;
  }
}

}  // namespace
}  // namespace quendix
