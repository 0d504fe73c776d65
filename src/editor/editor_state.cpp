// The one record of the editing screens' program-wide values.
#include "editor/editor_state.h"

namespace quendix {

EditorState& TheEditorState() {
  static EditorState state;
  return state;
}

void ResetEditorState() { TheEditorState() = EditorState{}; }

}  // namespace quendix
