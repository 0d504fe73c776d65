// GAPFILL: closes one-pixel holes of the background between drawn pixels.
#pragma once

#include "render/render_context.h"

namespace quendix {

// A horizontal pass over columns 1..318, then a vertical pass over rows 1..198: a pixel of
// colour 0 between two drawn neighbours takes the first neighbour's colour (left, above), the
// mean of their depths and the luster of the right neighbour (horizontal) or of the one above
// (vertical). Polls the keyboard before each column and row and stops, leaving the picture
// partly filled, when a key or code is waiting. Returns false when it stopped early.
bool FillGaps(RenderBuffers& buffers);

}  // namespace quendix
