// The program-wide values of the script language in one record, and its reset.
#pragma once

#include "script/random_generator.h"

namespace quendix {

struct ScriptState {
  RandomGenerator random;  // RND's generator, seeded with 1 at the start of every compile
};

ScriptState& TheScriptState();
// Every value back to what it is at the start of the program.
void ResetScriptState();

}  // namespace quendix
