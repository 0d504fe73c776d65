// The one record of the script language's program-wide values.
#include "script/script_state.h"

namespace quendix {

ScriptState& TheScriptState() {
  static ScriptState state;
  return state;
}

void ResetScriptState() { TheScriptState() = ScriptState{}; }

}  // namespace quendix
