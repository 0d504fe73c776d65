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

// The same formulas for a pass over many pixels, in three parts: what depends on the view alone
// (the angles of the viewing rays through each column and row), what depends on the pixel alone
// (its surface), and what depends on a light and a column (the light turned into the frame of
// that column's rays, remembered). Each part performs LightContribution's own operations on the
// same values, so every result is the one it gives, bit for bit.

// The angles of the viewing rays through every column (horizontal) and every row (vertical) of a
// picture with projection scales hs and vs: SurfaceSlope's ax and ay.
struct ViewingRays {
  float hs = 0.0f;
  float vs = 0.0f;
  std::array<float, 320> columnAngle{};
  std::array<float, 200> rowAngle{};
};
ViewingRays MakeViewingRays(float hs, float vs);

// What the formulas of every light share at one pixel: its slopes and ray angles, the azimuth and
// tilt that turn the frame of its viewing ray into the frame of its surface, and the distance
// from the eye to its point.
struct PixelSurface {
  int pixel = 0;
  SurfaceSlope slope;
  float azimuth = 0.0f;
  float tilt = 0.0f;
  float eye = 0.0f;
};
PixelSurface SurfaceAt(const RenderBuffers& buffers, const ViewingRays& rays, int pixel);

// One light position turned into the frame of one column's viewing rays: its x and z, and the
// length and angle of its (y, z) pair for the turn of the row, when that pair is not (0, 0).
struct ColumnTurn {
  std::uint32_t stamp = 0;  // the stamp of the set it was made for; 0 before it is made
  bool turnsInRow = false;
  float x = 0.0f;
  float z = 0.0f;
  PlanePolar yz;
};
// The turns of one light position, made column by column as pixels need them.
struct LightColumnSet {
  std::array<std::uint32_t, 3> position{};  // the bits of x, y, z
  std::uint32_t stamp = 0;                  // 0: not in use
  std::array<ColumnTurn, 320> columns{};
};
// The turned lights of the last few light positions a pass lit with, so that a pass whose lights
// stand still turns each light once a column instead of once a pixel. Each thread of a pass has
// its own: it is written while it is read.
struct LightColumns {
  std::array<LightColumnSet, 4> sets{};
  std::uint32_t lastStamp = 0;
  int nextSet = 0;  // the set a new position replaces
};

// LightContribution's value for the light at the surface's pixel; `columns` remembers the turn of
// the light for its column. The light itself is left as it is.
float LightOnSurface(const PixelSurface& surface, const ViewingRays& rays, LightColumns& columns,
                     const LightVector& light, float radial, int luster);

// The colour after lighting: the same group, its shade s moved by the light sum: s * sum below
// a sum of 1, s + (sum - 1) * (15 - s) from 1 on, rounded up and at most 15.
int ShadeColour(int colour, float sum);

}  // namespace quendix
