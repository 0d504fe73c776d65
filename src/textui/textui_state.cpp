// The one record of the text interface's program-wide values.
#include "textui/textui_state.h"

namespace quendix {

TextUiState& TheTextUiState() {
  static TextUiState state;
  return state;
}

void ResetTextUiState() { TheTextUiState() = TextUiState{}; }

}  // namespace quendix
