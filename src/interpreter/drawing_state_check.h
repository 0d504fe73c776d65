// The checks after every statement of the drawing interpreters: expression and string errors,
// nesting, the position list and the drawing settings.
#pragma once

#include "core/system_config.h"
#include "interpreter/script_run.h"
#include "render/position_list.h"
#include "script/variable_scope.h"

namespace quendix {

// Reports the first failing check, in this order: a counted maths error (23) or string error
// (28) of the scope, with its message; ten FOR, WHILE or CALL frames; 30 or more list entries;
// then the drawing state: drawing mode 0..99, mode 0 with the wire flag, quality 0 to below
// 10, colour 0..255, luster 0..2 (these five also count a maths error in the scope). Codes 24
// carry the error context and line that config holds. Returns the code raised, 0 when all hold.
int CheckDrawingState(SystemConfig& config, const DrawingState& drawing, VariableScope& scope, const PositionList& list,
                      const ScriptStacks& stacks);

}  // namespace quendix
