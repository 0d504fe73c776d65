// The pair and triple bits of a window of a segment, 16 bytes at a time where the host has SSE2.
#include "video/pair_bits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

namespace quendix {
namespace {

// Bit j: p[j] == p[j + 1], for j = 0..15 (reads p[0..16]).
std::uint32_t PairMask16(const std::uint8_t* p) {
#if defined(__SSE2__)
  const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, next)));
#else
  std::uint32_t mask = 0;
  for (int j = 0; j < 16; ++j) mask |= static_cast<std::uint32_t>(p[j] == p[j + 1]) << j;
  return mask;
#endif
}

// The pair bits of the 64 positions from q on (reads q[0..64]).
std::uint64_t PairWord(const std::uint8_t* q) {
  return static_cast<std::uint64_t>(PairMask16(q)) | static_cast<std::uint64_t>(PairMask16(q + 16)) << 16 |
         static_cast<std::uint64_t>(PairMask16(q + 32)) << 32 | static_cast<std::uint64_t>(PairMask16(q + 48)) << 48;
}

// The pair bits of the up to 63 positions from p on (count of them), ending with p[count].
std::uint64_t PartialPairWord(const std::uint8_t* p, int count, bool roomBefore) {
  std::uint64_t word = 0;
  int j = 0;
  for (; j + 16 <= count; j += 16) word |= static_cast<std::uint64_t>(PairMask16(p + j)) << j;
  if (j < count && roomBefore) {
    // The last pairs: the 16 that end with p[count], less those already noted.
    const int from = count - 16;
    word |= static_cast<std::uint64_t>(PairMask16(p + from) >> (j - from)) << j;
  } else {
    for (; j < count; ++j) word |= static_cast<std::uint64_t>(p[j] == p[j + 1]) << j;
  }
  return word;
}

}  // namespace

// Words are made in registers and stored once, so that no store waits for the one before.
void BuildPairBits(PairBits& bits, const std::uint8_t* source, int base, int count) {
  const int end = std::min(count - 1, base + kPairWindowBits);  // pairs base..end-1
  const int pairs = std::max(0, end - base);
  const std::uint8_t* p = source + base;
  bits.base = base;
  bits.words = (pairs + 63) / 64;
  // Each triple word needs the next pair word: it is made as that one is, from registers.
  std::uint64_t previous = 0;
  auto note = [&](int w, std::uint64_t word) {
    bits.pair[w] = word;
    if (w > 0) bits.triple[w - 1] = previous & (previous >> 1 | word << 63);
    previous = word;
  };
  int w = 0;
  for (; 64 * w + 64 <= pairs; ++w) note(w, PairWord(p + 64 * w));
  if (w < bits.words) {
    // The last pairs: the whole word of the 64 that end with them, when the segment has them.
    const int rest = pairs - 64 * w;
    note(w, end >= 64 ? PairWord(source + end - 64) >> (64 - rest) : PartialPairWord(p + 64 * w, rest, end >= 16));
  }
  note(bits.words, 0);
  bits.pair[bits.words + 1] = 0;
  bits.triple[bits.words] = bits.triple[bits.words + 1] = 0;
  bits.moveAt = end == count - 1 ? std::numeric_limits<int>::max() : base + kPairWindowBits - kPairTokenReach;
}

}  // namespace quendix
