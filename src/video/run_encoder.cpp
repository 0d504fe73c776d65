// The run encoders of compressed rows.
#include "video/run_encoder.h"

#include <cstring>

#include "video/row_tokens.h"

namespace quendix {
namespace {

constexpr int kMaxFill = 254;
constexpr int kMaxLiteral = 255;
constexpr int kMaxSkip = 255;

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

// End of the changed stretch that starts at start: stops in front of two unchanged pixels unless
// the first of them continues a run of equal new pixels (at most 254 repeats). Beyond the row
// counts as unchanged.
int ChangedStretchEnd(const std::uint8_t* newRow, const std::uint8_t* previousRow, int start) {
  int repeats = 0;
  int i = start;
  for (; i < kDeltaRowPixels; ++i) {
    const bool repeatsPrevious = i > start && newRow[i] == newRow[i - 1];
    const bool nextUnchanged = i + 1 >= kDeltaRowPixels || newRow[i + 1] == previousRow[i + 1];
    if (newRow[i] == previousRow[i] && nextUnchanged && !(repeatsPrevious && repeats < kMaxFill)) break;
    repeats = repeatsPrevious ? repeats + 1 : 0;
  }
  return i;
}

}  // namespace

int EncodeRuns(std::uint8_t* output, const std::uint8_t* source, int count) {
  return EncodeOrMeasure<true>(output, source, count);
}

int MeasureRuns(const std::uint8_t* source, int count) { return EncodeOrMeasure<false>(nullptr, source, count); }

int EncodeDeltaRow(std::uint8_t* output, const std::uint8_t* newRow, const std::uint8_t* previousRow) {
  int i = 0;
  int written = 0;
  while (i < kDeltaRowPixels) {
    if (newRow[i] == previousRow[i]) {
      int skip = 1;
      while (i + skip < kDeltaRowPixels && skip < kMaxSkip && newRow[i + skip] == previousRow[i + skip]) ++skip;
      if (i + skip == kDeltaRowPixels) break;  // the unchanged tail keeps its pixels
      WriteSkipToken(output + written, skip);
      written += kTokenBytes;
      i += skip;
      continue;
    }
    const int end = ChangedStretchEnd(newRow, previousRow, i);
    written += EncodeRuns(output + written, newRow + i, end - i);
    i = end;
  }
  return written;
}

}  // namespace quendix
