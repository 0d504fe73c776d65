// The one record of the shell's program-wide values.
#include "shell/shell_state.h"

namespace quendix {

ShellState& TheShellState() {
  static ShellState state;
  return state;
}

void ResetShellState() { TheShellState() = ShellState{}; }

}  // namespace quendix
