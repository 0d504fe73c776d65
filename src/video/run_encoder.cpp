// The run encoders of compressed rows: full rows from bit masks of equal neighbours, delta rows.
#include "video/run_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "video/pair_bits.h"
#include "video/row_tokens.h"

namespace quendix {
namespace {

constexpr int kMaxFill = 254;
constexpr int kMaxLiteral = 255;
constexpr int kMaxSkip = 255;

// Copies length bytes (at most 255) without a library call: 16 at a time, the last block ending
// exactly at the end, so nothing outside either range is touched.
void CopyLiteral(std::uint8_t* to, const std::uint8_t* from, int length) {
  if (length >= 16) {
    for (int j = 0; j + 16 < length; j += 16) std::memcpy(to + j, from + j, 16);
    std::memcpy(to + length - 16, from + length - 16, 16);
  } else if (length >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else {
    for (int j = 0; j < length; ++j) to[j] = from[j];
  }
}

// Tokens written (or only counted) one after another.
template <bool kWrite>
struct TokenOutput {
  std::uint8_t* bytes = nullptr;
  int written = 0;

  void Literal(const std::uint8_t* source, int length) {
    if constexpr (kWrite) {
      WriteLiteralToken(bytes + written, length);
      CopyLiteral(bytes + written + kTokenBytes, source, length);
    }
    written += kTokenBytes + length;
  }
  void Fill(std::uint8_t colour, int run) {
    if constexpr (kWrite) WriteFillToken(bytes + written, colour, run);
    written += kTokenBytes;
  }
};

// A literal run starts at in: its byte differs from the next, and the next from the one after.
bool StartsLiteral(const PairBits& bits, int in, int count) {
  return in + 1 < count && !PairAt(bits, in) && !PairAt(bits, in + 1);
}

// Fill runs from in, at least one, up to a literal or the window's move: a run ends with the
// first byte that differs from its successor (the segment's last byte always does), that is at
// the next clear pair bit, which is the lowest bit of one mask stepped through from run to run.
// Returns the position after the last run.
template <bool kWrite>
int EncodeFills(const PairBits& bits, const std::uint8_t* source, int in, int count, TokenOutput<kWrite>& out) {
  const int k = in - bits.base;
  int word = k >> 6;
  int wordStart = in - (k & 63);
  std::uint64_t ends = ~bits.pair[word] >> (k & 63) << (k & 63);  // run ends from in on
  for (;;) {
    while (ends == 0) {
      ++word;
      wordStart += 64;
      ends = ~bits.pair[word];
    }
    const int run = wordStart + std::countr_zero(ends) + 1 - in;
    if (run > kMaxFill) {
      out.Fill(source[in], kMaxFill);
      return in + kMaxFill;
    }
    out.Fill(source[in], run);
    in += run;
    ends &= ends - 1;
    if (in >= count || in > bits.moveAt) return in;
    const int bit = in - wordStart;
    if (bit < 63) {
      if (in + 1 < count && ((ends >> bit) & 3) == 3) return in;  // a literal comes next
    } else if (StartsLiteral(bits, in, count)) {
      return in;
    }
  }
}

// One pass over the segment: a lone byte whose next two bytes differ starts a literal run, which
// ends where three equal bytes start; everything else is a fill run. The bytes are not looked at
// one by one: the pair and triple bits of the segment (pair_bits.h) are made 16 bytes at a time,
// and each token then costs a few bit operations whatever its length.
template <bool kWrite>
int EncodeOrMeasure(std::uint8_t* output, const std::uint8_t* source, int count) {
  PairBits bits;
  BuildPairBits(bits, source, 0, count);
  TokenOutput<kWrite> out{output, 0};
  int in = 0;
  while (in < count) {
    if (in > bits.moveAt) BuildPairBits(bits, source, in, count);
    if (StartsLiteral(bits, in, count)) {
      const int length = std::min({NextTriple(bits, in + 1), count, in + kMaxLiteral}) - in;
      out.Literal(source + in, length);
      in += length;
    } else {
      in = EncodeFills(bits, source, in, count, out);
    }
  }
  return out.written;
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
