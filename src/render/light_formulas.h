// The light one light gives one pixel, and the surface orientation it is measured against,
// derived from the depths of the pixel and its four neighbours.
#pragma once

#include <array>
#include <cstdint>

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

// The same formulas for a pass over many pixels, in two parts: what depends on the view alone
// (the angles of the viewing rays through each column and row, and their turns), and what
// depends on the pixel alone (its surface and the turns into its frame). Each part performs
// LightContribution's own operations on the same values, so every result is the one it gives,
// bit for bit.

// The angles of the viewing rays through every column (horizontal) and every row (vertical) of a
// picture with projection scales hs and vs: SurfaceSlope's ax and ay; and the turns by -ax and
// -ay that carry a light into the frame of a pixel's viewing ray.
struct ViewingRays {
  float hs = 0.0f;
  float vs = 0.0f;
  std::array<float, 320> columnAngle{};
  std::array<float, 200> rowAngle{};
  std::array<PlaneTurn, 320> columnTurn{};
  std::array<PlaneTurn, 200> rowTurn{};
};
ViewingRays MakeViewingRays(float hs, float vs);

// What the formulas of every light share at one pixel: its slopes and ray angles, the azimuth and
// tilt that turn the frame of its viewing ray into the frame of its surface with their turns, and
// the distance from the eye to its point.
struct PixelSurface {
  int pixel = 0;
  SurfaceSlope slope;
  float azimuth = 0.0f;
  float tilt = 0.0f;
  PlaneTurn azimuthTurn;
  PlaneTurn tiltTurn;
  float eye = 0.0f;
};
PixelSurface SurfaceAt(const RenderBuffers& buffers, const ViewingRays& rays, int pixel);

// LightContribution's value for the light at the surface's pixel. The light itself is left as it
// is.
float LightOnSurface(const PixelSurface& surface, const ViewingRays& rays, const LightVector& light, float radial,
                     int luster);

// The colour after lighting: the same group, its shade s moved by the light sum: s * sum below
// a sum of 1, s + (sum - 1) * (15 - s) from 1 on, rounded up and at most 15.
int ShadeColour(int colour, float sum);

}  // namespace quendix
