// The linear congruential generator behind RND.
#include "script/random_generator.h"

#include "script/script_state.h"

namespace quendix {

RandomGenerator& TheRandomGenerator() { return TheScriptState().random; }

void SeedRandom(std::uint32_t seed) { TheRandomGenerator().state = seed; }

int NextRandom() {
  std::uint32_t& state = TheRandomGenerator().state;
  // Unsigned arithmetic wraps modulo 2^32. From state 1 the new state is 2745024, and shifting
  // that right by 16 gives 41.
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace quendix
