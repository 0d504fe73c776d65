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
  return SavedSettings{run.list->count, run.list->first, *run.colour, *run.luster, *run.drawing};
}

void RestoreSettings(ScriptRun& run, const SavedSettings& saved) {
  *run.drawing = saved.drawing;  // first: in the action details colour and luster are its own
  run.list->count = saved.listCount;
  run.list->first = saved.listFirst;
  *run.colour = saved.colour;
  *run.luster = saved.luster;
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
