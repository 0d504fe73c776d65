// The one record of the program-wide values of the interpreter.
#include "interpreter/execute_state.h"

namespace quendix {

ExecuteState& TheExecuteState() {
  static ExecuteState state;
  return state;
}

void ResetExecuteState() { TheExecuteState() = ExecuteState{}; }

}  // namespace quendix
