// TestShape: whether a point lies inside a shape script, the test behind PRINT and MARK.
#pragma once

#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Evaluates the shape script that follows token `start` for the point (u, v): groups of shapes
// (separated by the next-group mark), each a polyline with the inside marked on every edge or an
// ellipse around its start point. A group is inside when one of its shapes is and none is
// outside; the point is inside when any group is. Writes 1 (inside) or 0 into scope.scratch and
// returns the index of the token that ended the script. No script (null tokens) gives 0.
int TestShape(const TokenLine* tokens, VariableScope& scope, int start, float u, float v);

}  // namespace quendix
