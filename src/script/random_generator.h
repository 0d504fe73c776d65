// The script's random number generator, one state for the whole program (held in ScriptState).
#pragma once

#include <cstdint>

namespace quendix {

struct RandomGenerator {
  std::uint32_t state = 1;
};

RandomGenerator& TheRandomGenerator();

// Sets the state: 1 at the start of every compile, the RANDOMIZE value otherwise.
void SeedRandom(std::uint32_t seed);
// The next draw, 0..32767: state := state * 214013 + 2531011, bits 16 to 30.
int NextRandom();

}  // namespace quendix
