// POLYGON and PLOT: the primitives of an object part that draw without a draw loop.
#pragma once

#include "interpreter/object_part_run.h"
#include "script/token.h"

namespace quendix {

// POLYGON x1, y1, z1 : x2, y2, z2 [: ...]: 2 to 16 corners carried into camera space; the outline
// (the closing edge from the last corner to the first, then each corner to the next) and, unless
// the wire flag is set, a fan of filled triangles from the first corner. A wire polygon sets the
// part's luster to 0 first. Two corners make one segment.
void RunPolygon(ObjectPartRun& part, const TokenLine& tokens);

// PLOT x, y, z: one pixel where the point is seen, when it lies at z >= 1 and inside the window
// -160 < sx < 160, -100 < sy < 100.
void RunPlot(ObjectPartRun& part, const TokenLine& tokens);

}  // namespace quendix
