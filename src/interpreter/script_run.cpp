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
  const SystemConfig& config = *run.config;
  return SavedSettings{run.list->count, run.list->first, *run.colour,       *run.luster,
                       config.currentQuality, config.drawingMode, config.wireFlag, config.fastFlag};
}

void RestoreSettings(ScriptRun& run, const SavedSettings& saved) {
  SystemConfig& config = *run.config;
  run.list->count = saved.listCount;
  run.list->first = saved.listFirst;
  *run.colour = saved.colour;
  *run.luster = saved.luster;
  config.currentQuality = saved.quality;
  config.drawingMode = saved.drawingMode;
  config.wireFlag = saved.wireFlag;
  config.fastFlag = saved.fastFlag;
}

ScriptRun DetailsRun(std::span<TokenLine> lines, SystemConfig& config, VariableScope& scope, UnusedRunFields& unused) {
  ScriptRun run;
  run.lines = lines;
  run.config = &config;
  run.scope = &scope;
  run.stacks = &unused.stacks;
  run.colour = &unused.colour;
  run.luster = &unused.colour;
  return run;
}

}  // namespace quendix
