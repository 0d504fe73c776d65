// The depth-tested pixel write that every primitive ends in, and the depth entries of script
// pixel positions.
#pragma once

#include <cstdint>

#include "render/render_context.h"

namespace quendix {

// The colour index (0..255, its low byte is written) and luster (0..2) of the primitive being drawn.
struct ColourAndLuster {
  std::int16_t colour = 0;
  std::int16_t luster = 0;
};

// Remembers (sx, sy) as the picture's last plotted position, then writes colour, depth and luster at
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
