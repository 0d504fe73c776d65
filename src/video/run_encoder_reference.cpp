// The full-row run encoder written byte by byte, as the rules of the runs read: the definition
// that the word-wide encoder of run_encoder.cpp must match byte for byte.
#include <cstring>

#include "video/row_tokens.h"
#include "video/run_encoder.h"

namespace quendix {
namespace {

constexpr int kMaxFill = 254;
constexpr int kMaxLiteral = 255;

// A run of three equal bytes starts at position i of the segment.
bool ThreeEqualAt(const std::uint8_t* source, int i, int count) {
  return i + 2 < count && source[i] == source[i + 1] && source[i + 1] == source[i + 2];
}

// A lone byte at i becomes a literal run unless the two bytes after it are equal. Inside the
// segment only: with one byte left after it, the pair counts as different.
bool StartsLiteral(const std::uint8_t* source, int i, int count) {
  return i + 1 < count && !(i + 2 < count && source[i + 1] == source[i + 2]);
}

int LiteralLength(const std::uint8_t* source, int start, int count) {
  int length = 1;
  while (start + length < count && length < kMaxLiteral && !ThreeEqualAt(source, start + length, count)) ++length;
  return length;
}

template <bool kWrite>
int EncodeOrMeasure(std::uint8_t* output, const std::uint8_t* source, int count) {
  int in = 0;
  int written = 0;
  while (in < count) {
    const std::uint8_t value = source[in];
    int run = 1;
    while (in + run < count && run < kMaxFill && source[in + run] == value) ++run;
    if (run == 1 && StartsLiteral(source, in, count)) {
      const int length = LiteralLength(source, in, count);
      if constexpr (kWrite) {
        WriteLiteralToken(output + written, length);
        std::memcpy(output + written + kTokenBytes, source + in, static_cast<std::size_t>(length));
      }
      written += kTokenBytes + length;
      in += length;
    } else {
      if constexpr (kWrite) WriteFillToken(output + written, value, run);
      written += kTokenBytes;
      in += run;
    }
  }
  return written;
}

}  // namespace

int EncodeRunsReference(std::uint8_t* output, const std::uint8_t* source, int count) {
  return EncodeOrMeasure<true>(output, source, count);
}

int MeasureRunsReference(const std::uint8_t* source, int count) { return EncodeOrMeasure<false>(nullptr, source, count); }

}  // namespace quendix
