// The statements the action details and object parts execute alike: letters, globals, arrays,
// data files, the control statements, the position list, COLOR, LUSTER, MODE, NORMAL, WIRE, FAST
// and RANDOMIZE.
#pragma once

#include "interpreter/script_run.h"
#include "script/evaluator.h"

namespace quendix {

// The value of the expression that starts at token index.
inline float ValueAt(const TokenLine& tokens, VariableScope& scope, int index) {
  Evaluate(tokens, scope, index);
  return scope.result;
}

// Executes the line at run.pc when it is one of the shared statements and returns true; false
// leaves the line to the interpreter. Position-list statements change run.list; COLOR and LUSTER
// set *run.colour and *run.luster (the configuration's in the action details, a part's own copies
// in an object part); MODE, NORMAL, WIRE and FAST always the configuration's fields.
bool RunSharedStatement(ScriptRun& run);

}  // namespace quendix
