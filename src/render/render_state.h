// The program-wide values of the renderer in one record, and its reset.
#pragma once

#include "render/depth_buffer.h"

namespace quendix {

struct RenderState {
  LastPlotted lastPlotted;  // the projection position of the last PlotPixel, kept across renders
  LastPlottedWatch lastPlottedWatch;  // what has been measured from it since a watch began
};

RenderState& TheRenderState();
// Every value back to what it is at the start of the program.
void ResetRenderState();

}  // namespace quendix
