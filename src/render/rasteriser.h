// Depth-tested lines and triangles between camera-space points, clipped at z = 1 and to the screen.
#pragma once

#include "render/depth_buffer.h"
#include "render/position_list.h"
#include "render/render_context.h"

namespace quendix {

// Draws the segment from a to b: clipped at the near plane z = 1, projected, entered at the
// screen border, and sampled raster step pixels apart with perspective-correct depth until it
// leaves the window; b's own pixel is drawn when it lies in the window. A segment whose ends
// project to the same point draws nothing.
void DrawSegment(Point3 a, Point3 b, RenderBuffers& buffers, const RenderParams& params, const ColourAndLuster& pair);

// Fills the triangle abc: edges clipped at z = 1, scan lines raster step pixels apart, spans
// sampled at whole-pixel steps from the left crossing with depth interpolated in perspective.
// Nothing is drawn when all three corners are nearer than z = 1, when the projected box misses
// the window, or when a projected corner is not a finite number.
void FillTriangle(Point3 a, Point3 b, Point3 c, RenderBuffers& buffers, const RenderParams& params,
                  const ColourAndLuster& pair);

}  // namespace quendix
