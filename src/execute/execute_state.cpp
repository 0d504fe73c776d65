// The one record of the program-wide values of execute/.
#include "execute/execute_state.h"

namespace quendix {

ExecuteState& TheExecuteState() {
  static ExecuteState state;
  return state;
}

void ResetExecuteState() { TheExecuteState() = ExecuteState{}; }

}  // namespace quendix
