// RunActionDetails: the interpreter of an object's action details, which place the object and
// run its parts with COMPILE.
#pragma once

#include <span>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "interpreter/render_run.h"
#include "script/token.h"

namespace quendix {

// The drawing state of a run from the settings: drawing mode, colour, luster, quality, and the
// wire and fast flags ("Y" turns them on).
void LoadDrawingState(const SystemConfig& config, DrawingState& drawing);

// Runs the action details of the document: empties its action list, loads the drawing state and
// reports bad settings as "Configuration error" before any line runs, then executes the lines,
// polling the keyboard before each. Failures leave a pending code and the error fields set.
void RunActionDetails(std::span<TokenLine> lines, ObjectDocument& document, RenderRun& run);

}  // namespace quendix
