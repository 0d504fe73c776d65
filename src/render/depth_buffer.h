// The depth-tested pixel write that every primitive ends in, the last plotted position, and the
// depth entries of script pixel positions.
#pragma once

#include <cstdint>

#include "render/render_context.h"

namespace quendix {

// The colour index (0..255, its low byte is written) and luster (0..2) of the primitive being drawn.
struct ColourAndLuster {
  std::int16_t colour = 0;
  std::int16_t luster = 0;
};

// The projection position of the last PlotPixel call, kept for the whole program run (not reset
// between renders or parts); the adaptive sampler measures from it and DIAGNOSE shows it.
struct LastPlotted {
  float sx = 0.0f;
  float sy = 0.0f;
};
LastPlotted& TheLastPlotted();
void ResetLastPlotted();

// Whether drawing depended on the last plotted position a stretch of work began with. A compile
// that renders frames apart from each other learns from it whether a frame needed the position
// the frame before it left, and whether the position it leaves follows from the one it found.
struct LastPlottedWatch {
  bool positionInherited = false;  // the position is the one the watch began with, or follows from it
  bool samplerInherited = false;   // the sampling since the last restart measured from such a position
  bool inheritedUsed = false;      // some measure used such a position: the drawing may depend on it
};
const LastPlottedWatch& TheLastPlottedWatch();
// From here on the position counts as inherited; nothing has used it yet.
void BeginLastPlottedWatch();
// The sampling starts afresh: what it measures next follows from the present position alone.
// Only sound where no earlier value of the drawing reaches the sampling (a fresh scope that
// reads nothing that was drawn).
void RestartSamplerWatch();
// The position as a measure of the sampler reads it (noted in the watch).
LastPlotted MeasureFromLastPlotted();
// Sets the position, as PlotPixel and a sample behind the camera do (noted in the watch).
void SetLastPlotted(float sx, float sy);

// Remembers (sx, sy) as the last plotted position, then writes colour, depth and luster at
// offset floor(sx) - 320 ceil(sy) + 32160 (16-bit) unless the offset is off the picture, the
// colour is 0, or the depth entry there is nearer than depth (equal depths overwrite). A NaN
// depth, or a position whose floor or ceil does not fit 16 bits, is never drawn. Only the offset
// is tested: callers keep the position inside the window -160 < sx < 160, -100 < sy < 100.
void PlotPixel(float sx, float sy, float depth, RenderBuffers& buffers, const ColourAndLuster& pair);

// The depth-buffer offset of script pixel (x, y), y counted from the bottom, each truncated
// toward zero: (199 - y) * 320 + x. False for a position off the screen (x outside 0..319,
// y outside 0..199, NaN or infinite), which has no entry.
bool ScriptPixelOnScreen(float x, float y, std::uint16_t& offset);
// The depth at script pixel (x, y); off the screen it is kFarDepth, the depth of an empty pixel.
float DepthAtScriptPixel(const RenderBuffers& buffers, float x, float y);
// Sets the depth at script pixel (x, y) alone (colour and luster stay); off the screen nothing
// is written.
void SetDepthAtScriptPixel(RenderBuffers& buffers, float x, float y, float depth);

}  // namespace quendix
