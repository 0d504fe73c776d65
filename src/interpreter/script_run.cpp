// The bounded stacks of a running section, made when it starts, and the settings their frames keep.
#include "interpreter/script_run.h"

#include <new>

#include "core/error_channel.h"

namespace quendix {

std::unique_ptr<ScriptStacks> AllocateScriptStacks() {
  std::unique_ptr<ScriptStacks> stacks(new (std::nothrow) ScriptStacks);
  if (!stacks) RaiseError(kErrorOutOfMemory);
  return stacks;
}

SavedSettings SaveSettings(const ScriptRun& run) {
  const DrawingState& drawing = *run.drawing;
  return SavedSettings{run.list->count,    run.list->first,     *run.colour,      *run.luster,
                       drawing.quality, drawing.drawingMode, drawing.wireFlag, drawing.fastFlag};
}

void RestoreSettings(ScriptRun& run, const SavedSettings& saved) {
  DrawingState& drawing = *run.drawing;
  run.list->count = saved.listCount;
  run.list->first = saved.listFirst;
  *run.colour = saved.colour;
  *run.luster = saved.luster;
  drawing.quality = saved.quality;
  drawing.drawingMode = saved.drawingMode;
  drawing.wireFlag = saved.wireFlag;
  drawing.fastFlag = saved.fastFlag;
}

ScriptRun DetailsRun(std::span<TokenLine> lines, SystemConfig& config, VariableScope& scope, UnusedRunFields& unused) {
  ScriptRun run;
  run.lines = lines;
  run.config = &config;
  run.scope = &scope;
  run.stacks = &unused.stacks;
  run.colour = &unused.colour;
  run.drawing = &unused.drawing;
  run.luster = &unused.colour;
  return run;
}

}  // namespace quendix
