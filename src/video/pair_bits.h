// Bit masks of a byte segment for the run encoder: where a byte equals the next, where three
// equal bytes start; one bit a position, for a window of up to 1024 positions.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace quendix {

constexpr int kPairWindowBits = 1024;  // a row fits in one window; longer segments move it along
constexpr int kPairWindowWords = kPairWindowBits / 64;
// How far past a token's start the encoder may look: a literal's last triple test reads
// position + 256.
constexpr int kPairTokenReach = 256;

struct PairBits {
  int base = 0;    // segment position of bit 0
  int words = 0;   // words in use; two zero words follow them
  int moveAt = 0;  // a token that starts after this position needs the window moved on
  std::uint64_t pair[kPairWindowWords + 2];    // bit k: source[base + k] == source[base + k + 1]
  std::uint64_t triple[kPairWindowWords + 2];  // bit k: three equal bytes start at base + k
};

// Notes the window of the count-byte segment that starts at position base: pair bits only for
// pairs inside the segment, so the segment's last byte never pairs. Reads source[base] up to
// source[min(count - 1, base + 1024)].
void BuildPairBits(PairBits& bits, const std::uint8_t* source, int base, int count);

inline bool PairAt(const PairBits& bits, int position) {
  const int k = position - bits.base;
  return (bits.pair[k >> 6] >> (k & 63)) & 1;
}

// The first position from position on where three equal bytes start; past every limit of a
// token when there is none in the window.
inline int NextTriple(const PairBits& bits, int position) {
  const int k = position - bits.base;
  int i = k >> 6;
  std::uint64_t word = bits.triple[i] >> (k & 63);
  if (word != 0) return position + std::countr_zero(word);
  for (++i; i <= bits.words; ++i) {
    if (bits.triple[i] != 0) return bits.base + 64 * i + std::countr_zero(bits.triple[i]);
  }
  return std::numeric_limits<int>::max();
}

}  // namespace quendix
