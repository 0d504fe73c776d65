// The row-token format of compressed frames, written and read only through this header.
//
// Per row, from the top: a little-endian uint16 n, then n bytes of tokens b0 b1 [...]:
// b1 = 00h a literal run of the b0 bytes that follow, b1 = FFh a skip of b0 pixels, any other b1
// a fill run of b1 pixels of colour b0.
#pragma once

#include <cstdint>

namespace quendix {

constexpr std::uint8_t kLiteralMark = 0x00;
constexpr std::uint8_t kSkipMark = 0xFF;
constexpr int kRowEntryHeaderBytes = 2;  // the uint16 in front of a row's tokens
constexpr int kTokenBytes = 2;           // b0 b1, without a literal's bytes

enum class RowTokenKind { Literal, Skip, Fill };

struct RowToken {
  RowTokenKind kind;
  int pixels;           // how many pixels it covers
  std::uint8_t colour;  // a fill run's colour
  int bytes;            // the bytes it takes, a literal's own bytes included
};

// The token at p (two bytes there); a literal's bytes follow at p + 2 and are not read.
constexpr RowToken ReadRowToken(const std::uint8_t* p) {
  if (p[1] == kLiteralMark) return {RowTokenKind::Literal, p[0], 0, kTokenBytes + p[0]};
  if (p[1] == kSkipMark) return {RowTokenKind::Skip, p[0], 0, kTokenBytes};
  return {RowTokenKind::Fill, p[1], p[0], kTokenBytes};
}

// The uint16 n of the row entry at p.
constexpr int ReadRowEntryLength(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
constexpr void WriteRowEntryLength(std::uint8_t* p, int length) {
  p[0] = static_cast<std::uint8_t>(length & 0xFF);
  p[1] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
}

// The two bytes of each token (a literal's bytes are copied after them by the caller).
constexpr void WriteLiteralToken(std::uint8_t* p, int count) {
  p[0] = static_cast<std::uint8_t>(count);
  p[1] = kLiteralMark;
}
constexpr void WriteSkipToken(std::uint8_t* p, int pixels) {
  p[0] = static_cast<std::uint8_t>(pixels);
  p[1] = kSkipMark;
}
constexpr void WriteFillToken(std::uint8_t* p, std::uint8_t colour, int pixels) {
  // Both bytes cut from one 16-bit value, which the compiler stores at once; copying the count
  // into the high byte of a register instead would stall the run encoder's loop.
  const auto token = static_cast<std::uint16_t>(colour | (pixels & 0xFF) << 8);
  p[0] = static_cast<std::uint8_t>(token & 0xFF);
  p[1] = static_cast<std::uint8_t>(token >> 8);
}

}  // namespace quendix
