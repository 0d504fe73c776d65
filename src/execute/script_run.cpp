// The bounded stacks of a running section, made when it starts.
#include "execute/script_run.h"

#include <new>

#include "core/error_channel.h"

namespace quendix {

// Makes a section's stacks and copies drawing settings out of a run and back. Saving and restoring
// go through the run's pointers, so config, list, colour and luster must be set; a run from
// DetailsRun has a null list and cannot use them.
std::unique_ptr<ScriptStacks> AllocateScriptStacks() {
  std::unique_ptr<ScriptStacks> stacks(new (std::nothrow) ScriptStacks);
  if (!stacks) RaiseError(kErrorOutOfMemory);
  return stacks;
}

ScriptRun DetailsRun(std::span<TokenLine> lines, SystemConfig& config, VariableScope& scope, UnusedRunFields& unused) {
  ScriptRun run;
  run.lines = lines;
  run.config = &config;
  run.scope = &scope;
  run.stacks = &unused.stacks;
  run.colour = &unused.colour;
  // Shares the colour slot, so a write through either pointer changes both.
  run.luster = &unused.colour;
  return run;
}

}  // namespace quendix
