// CheckDrawingState: the first failing after-statement check raises its code.
#include "interpreter/drawing_state_check.h"

#include "core/error_channel.h"

namespace quendix {
namespace {

// A failing state is seen after every statement until the run stops (the fast flag lets some
// go on); once a code waits, later raises would be refused anyway.
int RaiseScriptError(SystemConfig& config, int code, const char* detail) {
  if (PendingErrorCode() >= 0) return code;
  return RaiseError(config.errors, code, config.errors.context, detail != nullptr ? detail : "", config.errors.line);
}

// The nesting and list limits: the detail text of the first that is reached, or null.
const char* LimitReached(const PositionList& list, const ScriptStacks& stacks) {
  if (stacks.fors.count >= kStackDepth) return "Too many nested for loops";
  if (stacks.whiles.count >= kStackDepth) return "Too many nested while loops";
  if (stacks.calls.count >= kStackDepth) return "Too many nested calls";
  if (list.count >= kPositionListEntries) return "Position list overflow";
  return nullptr;
}

// The drawing state: the detail text of the first setting out of range, or null. A quality that
// is not a number is out of range too.
const char* SettingOutOfRange(const DrawingState& drawing) {
  if (drawing.drawingMode < 0 || drawing.drawingMode > 99) return "Drawing mode 0 to 99";
  if (drawing.drawingMode == 0 && drawing.wireFlag == 1) return "Mode zero wire frame";
  if (!(drawing.quality >= 0.0f && drawing.quality < 10.0f)) return "Quality 0 to 10";
  if (drawing.colour < 0 || drawing.colour > 255) return "Color 0 to 255";
  if (drawing.luster < 0 || drawing.luster > 2) return "Luster 0 to 2";
  return nullptr;
}

}  // namespace

int CheckDrawingState(SystemConfig& config, const DrawingState& drawing, VariableScope& scope, const PositionList& list,
                      const ScriptStacks& stacks) {
  if (scope.mathErrors != 0) return RaiseScriptError(config, kErrorScriptMath, scope.errorMessage);
  if (scope.stringErrors != 0) return RaiseScriptError(config, kErrorString, scope.errorMessage);
  if (const char* limit = LimitReached(list, stacks)) return RaiseScriptError(config, kErrorScript, limit);
  if (const char* setting = SettingOutOfRange(drawing)) {
    ++scope.mathErrors;
    return RaiseScriptError(config, kErrorScript, setting);
  }
  return 0;
}

}  // namespace quendix
