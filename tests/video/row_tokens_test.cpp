// The row-token format: each kind of token read back as written, and the row entry's length.
#include "video/row_tokens.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

TEST(RowTokens, EachTokenReadsBackAsWritten) {
  std::uint8_t bytes[2] = {};
  WriteLiteralToken(bytes, 255);
  RowToken literal = ReadRowToken(bytes);
  EXPECT_EQ(literal.kind, RowTokenKind::Literal);
  EXPECT_EQ(literal.pixels, 255);
  EXPECT_EQ(literal.bytes, 257);
  EXPECT_EQ(bytes[1], 0x00);

  WriteSkipToken(bytes, 7);
  RowToken skip = ReadRowToken(bytes);
  EXPECT_EQ(skip.kind, RowTokenKind::Skip);
  EXPECT_EQ(skip.pixels, 7);
  EXPECT_EQ(skip.bytes, 2);
  EXPECT_EQ(bytes[1], 0xFF);

  WriteFillToken(bytes, 0xFF, 254);  // colour FFh is a fill: only b1 marks a skip
  RowToken fill = ReadRowToken(bytes);
  EXPECT_EQ(fill.kind, RowTokenKind::Fill);
  EXPECT_EQ(fill.pixels, 254);
  EXPECT_EQ(fill.colour, 0xFF);
  EXPECT_EQ(fill.bytes, 2);

  std::uint8_t entry[2] = {};
  WriteRowEntryLength(entry, 0x1234);
  EXPECT_EQ(entry[0], 0x34);
  EXPECT_EQ(entry[1], 0x12);
  EXPECT_EQ(ReadRowEntryLength(entry), 0x1234);
}

}  // namespace
}  // namespace quendix
