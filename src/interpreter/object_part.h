// RunObjectPart: the interpreter of one object part, and the draw-loop resolver it runs first.
#pragma once

#include <span>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "interpreter/object_part_run.h"
#include "interpreter/render_run.h"
#include "script/token.h"

namespace quendix {

// For every DISK, CYLINDER and SPHERE line stores its body end in the third token's blanks; for
// every DRAW line its body end there too, and in the second token's blanks its rank within the
// group of DRAW lines that share that body end (the last written 0, the one around it 1, the
// outermost 2). A fourth DRAW of one group raises 24 "More than three combined draw loops" with
// that line. Lines too short for those tokens are left alone (they fail the syntax check).
void ResolveDrawLoops(SystemConfig& config, std::span<TokenLine> lines);

// Runs part `index` of the document, placed by the document's action list: sets the error
// context to "Error in object part " and the name, tokenizes and resolves the lines, and
// interprets them unless a code or key is waiting. Failures leave a pending code; the error
// line is the line the part stopped at.
void RunObjectPart(ObjectDocument& document, int index, RenderRun& run);

// The checks of an object part after CheckDrawingState, first failing only, each raising 24 and
// counting a maths error in the main scope: a circular loop mixed with a DRAW group, two circular
// loops, then the part's own colour 0..255, quality 0 to below 10 and luster 0..2.
int CheckObjectPartState(ObjectPartRun& part);

}  // namespace quendix
