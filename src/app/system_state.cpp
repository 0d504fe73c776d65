// The combined reset: app/ is the one folder that reaches every other.
#include "app/system_state.h"

#include "editor/editor_state.h"
#include "interpreter/execute_state.h"
#include "platform/platform_state.h"
#include "script/script_state.h"
#include "shell/shell_state.h"
#include "textui/textui_state.h"
#include "video/playback.h"

namespace quendix {

void ResetSystemState() {
  ResetPlatformState();
  ResetTextUiState();
  ResetScriptState();
  ResetExecuteState();
  ResetPlaybackState();
  ResetEditorState();
  ResetShellState();
}

void ResetWorkState() {
  ResetScriptState();
  ResetExecuteState();
}

}  // namespace quendix
