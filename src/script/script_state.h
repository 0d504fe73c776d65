// The program-wide values of the script language in one record, and its reset.
#pragma once

#include <cstdint>

#include "script/random_generator.h"

namespace quendix {

// How expressions are evaluated: by the compiled forms of a section, or by the reduction of their
// slots alone (the definition the compiled forms follow, for comparison and for finding a fault).
struct EvaluatorSettings {
  bool compiledExpressions = true;
  // Evaluations in a scope with compiled forms that found none for their line and index and were
  // reduced instead; counted when the compiled section ends.
  std::uint64_t reductionsBesideCompiledForms = 0;
};

struct ScriptState {
  RandomGenerator random;  // RND's generator, seeded with 1 at the start of every compile
  EvaluatorSettings evaluation;
};

ScriptState& TheScriptState();
// Every value back to what it is at the start of the program.
void ResetScriptState();

}  // namespace quendix
