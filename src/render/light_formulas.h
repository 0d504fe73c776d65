// The light one light gives one pixel, and the surface orientation it is measured against,
// derived from the depths of the pixel and its four neighbours.
#pragma once

#include "render/position_list.h"
#include "render/render_context.h"

namespace quendix {

// The surface at a pixel: horizontal and vertical slopes, and the angles of the viewing ray
// through the pixel (horizontal, vertical).
struct SurfaceSlope {
  float mx = 0.0f;
  float my = 0.0f;
  float ax = 0.0f;
  float ay = 0.0f;
};

// The slopes at pixel (0..63999) from the depths of its left, right, upper and lower neighbours
// in camera space (scales hs and vs). A neighbour off the screen is not used; nor is one of
// another colour group (not the background) when the opposite neighbour belongs to the pixel's
// own group: it is taken to be another object. Beyond the screen's edge lies background. A pixel
// without usable neighbours is square to its viewing ray.
SurfaceSlope SurfaceSlopes(const RenderBuffers& buffers, float hs, float vs, int pixel);

// A light in camera coordinates and the specular exponent it is weighed with.
struct LightVector {
  Point3 position;
  float exponent = 4.0f;
};

// The light that a light at `light` gives pixel `pixel` of luster (1 matte, 2 and 3 glossy):
// the cosine of its angle of incidence (0 from behind), for a glossy pixel plus
// 1 / (mirror angle + 1)^exponent, and with radial > 0 scaled by (radial / distance)^2.
// `light` is turned into the surface frame in place, as the formulas go.
float LightContribution(const RenderBuffers& buffers, float hs, float vs, LightVector& light, float radial, int pixel,
                        int luster);

// The colour after lighting: the same group, its shade s moved by the light sum: s * sum below
// a sum of 1, s + (sum - 1) * (15 - s) from 1 on, rounded up and at most 15.
int ShadeColour(int colour, float sum);

}  // namespace quendix
