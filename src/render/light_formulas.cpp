// SurfaceSlopes and LightContribution: trigonometry in double precision on float32 values.
#include "render/light_formulas.h"

#include <cmath>

namespace quendix {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr double kQuarterTurn = 1.5707963267948966;

int GroupAt(const RenderBuffers& buffers, int offset) { return buffers.picture[offset] & 0xF0; }

// The depth of the neighbour at `offset` (on the screen: `inside`), or 0 when it is not used.
// `opposite` is the group of the neighbour on the other side, 0 beyond the screen.
float NeighbourDepth(const RenderBuffers& buffers, int offset, bool inside, int group, int opposite) {
  if (!inside) return 0.0f;
  const int neighbour = GroupAt(buffers, offset);
  if (neighbour != group && neighbour != 0 && opposite == group) return 0.0f;
  return buffers.depth[offset];
}

float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

// tan of a slope angle, with a large finite slope for a surface seen edge on.
float Slope(float angle) {
  const float size = std::fabs(angle);
  if (size > 1.570795f && size < 1.570797f) return 1000000.0f;
  return static_cast<float>(std::tan(static_cast<double>(angle)));
}

// The angle between l and the surface normal, which points along -z in the surface frame.
float AngleFromAxis(const Point3& l) {
  const double across = std::hypot(static_cast<double>(l.x), static_cast<double>(l.y));
  return static_cast<float>(std::atan2(across, -static_cast<double>(l.z)));
}

// The slopes at the pixel for the ray angles ax and ay of its column and row.
SurfaceSlope SlopesWithRays(const RenderBuffers& buffers, float hs, float vs, int pixel, float ax, float ay) {
  const int u = pixel % kWidth;
  const int v = pixel / kWidth;
  const float zc = buffers.depth[pixel];
  const int group = GroupAt(buffers, pixel);
  const int leftGroup = u > 0 ? GroupAt(buffers, pixel - 1) : 0;
  const int rightGroup = u < kWidth - 1 ? GroupAt(buffers, pixel + 1) : 0;
  const int upGroup = v > 0 ? GroupAt(buffers, pixel - kWidth) : 0;
  const int downGroup = v < kHeight - 1 ? GroupAt(buffers, pixel + kWidth) : 0;
  const float zl = NeighbourDepth(buffers, pixel - 1, u > 0, group, rightGroup);
  const float zr = NeighbourDepth(buffers, pixel + 1, u < kWidth - 1, group, leftGroup);
  const float zu = NeighbourDepth(buffers, pixel - kWidth, v > 0, group, downGroup);
  const float zd = NeighbourDepth(buffers, pixel + kWidth, v < kHeight - 1, group, upGroup);

  SurfaceSlope slope;
  const auto g = static_cast<float>(u - 160);
  float j = 0.0f, k = 0.0f;
  if (zl != 0.0f && zr != 0.0f) {
    k = (g + 1) * zr - (g - 1) * zl;
    j = zl - zr;
  } else if (zr != 0.0f) {
    k = (g + 1) * zr - g * zc;
    j = zc - zr;
  } else if (zl != 0.0f) {
    k = g * zc - (g - 1) * zl;
    j = zl - zc;
  }
  const float m = k / hs;
  slope.ax = ax;
  const float s = (j == 0.0f && m == 0.0f) ? 0.0f : Atan2(j, m) - slope.ax;

  const auto h = static_cast<float>(100 - v);
  float a = 0.0f, b = 0.0f;
  if (zu != 0.0f && zd != 0.0f) {
    b = (h + 1) * zu - (h - 1) * zd;
    a = zu - zd;
  } else if (zd != 0.0f) {
    b = zc * h - (h - 1) * zd;
    a = zc - zd;
  } else if (zu != 0.0f) {
    b = (h + 1) * zu - zc * h;
    a = zu - zc;
  }
  const float n = b / vs;
  slope.ay = ay;
  const float t = (a == 0.0f && n == 0.0f) ? 0.0f : Atan2(a, n) + slope.ay;

  slope.mx = Slope(s);
  slope.my = Slope(t);
  return slope;
}

float ColumnRayAngle(int u, float hs) { return Atan2(static_cast<float>(u - 160), hs); }
float RowRayAngle(int v, float vs) { return Atan2(static_cast<float>(100 - v), vs); }

// The surface at the pixel with its slopes: the frame's azimuth and tilt, the eye's distance.
PixelSurface SurfaceWithSlopes(const RenderBuffers& buffers, float hs, float vs, int pixel, const SurfaceSlope& slope) {
  PixelSurface surface;
  surface.pixel = pixel;
  surface.slope = slope;
  surface.azimuth = (slope.mx == 0.0f && slope.my == 0.0f) ? 0.0f : Atan2(slope.mx, slope.my);
  const double across = std::hypot(static_cast<double>(slope.mx), static_cast<double>(slope.my));
  surface.tilt = static_cast<float>(std::atan(across));
  surface.azimuthTurn = TurnOfAngle(surface.azimuth);
  surface.tiltTurn = TurnOfAngle(surface.tilt);
  const float z = buffers.depth[pixel];
  const float x = z * static_cast<float>(pixel % kWidth - 160) / hs;
  const float y = z * static_cast<float>(100 - pixel / kWidth) / vs;
  surface.eye = static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z)));
  return surface;
}

// The light's contribution from l, the light already turned into the frame of the pixel's
// viewing ray (the ray is the z axis); l is turned on into the frame of the surface.
float LightInRayFrame(Point3& l, const PixelSurface& surface, float exponent, float radial, int luster) {
  // From the surface point towards the light.
  l.z = l.z - surface.eye;
  const auto distance = static_cast<float>(std::sqrt(static_cast<double>(l.x * l.x + l.y * l.y + l.z * l.z)));
  // Into the frame of the surface.
  RotateInPlaneBy(l, 0, 1, surface.azimuth, surface.azimuthTurn);
  RotateInPlaneBy(l, 1, 2, surface.tilt, surface.tiltTurn);
  const float incidence = AngleFromAxis(l);
  const double bound = kQuarterTurn;
  const bool front = incidence > -bound && incidence < bound;
  float w = front ? static_cast<float>(std::cos(static_cast<double>(incidence))) : 0.0f;
  if (luster > 1) {
    RotateInPlaneBy(l, 1, 2, surface.tilt, surface.tiltTurn);  // the mirror direction of the viewing ray
    const float mirror = AngleFromAxis(l);
    w += static_cast<float>(1.0 / std::pow(static_cast<double>(mirror + 1.0f), static_cast<double>(exponent)));
  }
  if (radial > 0.0f && distance > 0.0f) {
    const float ratio = radial / distance;
    w *= ratio * ratio;
  }
  return w;
}

}  // namespace

SurfaceSlope SurfaceSlopes(const RenderBuffers& buffers, float hs, float vs, int pixel) {
  return SlopesWithRays(buffers, hs, vs, pixel, ColumnRayAngle(pixel % kWidth, hs), RowRayAngle(pixel / kWidth, vs));
}

float LightContribution(const RenderBuffers& buffers, float hs, float vs, LightVector& light, float radial, int pixel,
                        int luster) {
  const PixelSurface surface = SurfaceWithSlopes(buffers, hs, vs, pixel, SurfaceSlopes(buffers, hs, vs, pixel));
  Point3& l = light.position;
  // Into the frame of the viewing ray through the pixel.
  RotateInPlaneBy(l, 0, 2, -surface.slope.ax, TurnOfAngle(-surface.slope.ax));
  RotateInPlaneBy(l, 1, 2, -surface.slope.ay, TurnOfAngle(-surface.slope.ay));
  return LightInRayFrame(l, surface, light.exponent, radial, luster);
}

ViewingRays MakeViewingRays(float hs, float vs) {
  ViewingRays rays;
  rays.hs = hs;
  rays.vs = vs;
  for (std::size_t u = 0; u < kWidth; ++u) {
    rays.columnAngle[u] = ColumnRayAngle(static_cast<int>(u), hs);
    rays.columnTurn[u] = TurnOfAngle(-rays.columnAngle[u]);
  }
  for (std::size_t v = 0; v < kHeight; ++v) {
    rays.rowAngle[v] = RowRayAngle(static_cast<int>(v), vs);
    rays.rowTurn[v] = TurnOfAngle(-rays.rowAngle[v]);
  }
  return rays;
}

PixelSurface SurfaceAt(const RenderBuffers& buffers, const ViewingRays& rays, int pixel) {
  const float ax = rays.columnAngle[static_cast<std::size_t>(pixel % kWidth)];
  const float ay = rays.rowAngle[static_cast<std::size_t>(pixel / kWidth)];
  const SurfaceSlope slope = SlopesWithRays(buffers, rays.hs, rays.vs, pixel, ax, ay);
  return SurfaceWithSlopes(buffers, rays.hs, rays.vs, pixel, slope);
}

float LightOnSurface(const PixelSurface& surface, const ViewingRays& rays, const LightVector& light, float radial,
                     int luster) {
  const auto column = static_cast<std::size_t>(surface.pixel % kWidth);
  const auto row = static_cast<std::size_t>(surface.pixel / kWidth);
  Point3 l = light.position;
  // Into the frame of the viewing ray through the pixel, by the turns of its column and row.
  RotateInPlaneBy(l, 0, 2, -surface.slope.ax, rays.columnTurn[column]);
  RotateInPlaneBy(l, 1, 2, -surface.slope.ay, rays.rowTurn[row]);
  return LightInRayFrame(l, surface, light.exponent, radial, luster);
}

int ShadeColour(int colour, float sum) {
  const int group = colour & 0xF0;
  const auto shade = static_cast<float>(colour & 0x0F);
  const float t = std::ceil(sum < 1.0f ? shade * sum : shade + (sum - 1.0f) * (15.0f - shade));
  if (!(t <= 15.0f)) return group | 15;  // also a sum that is no number
  if (!(t >= 0.0f)) return group;
  return group | static_cast<int>(t);
}

}  // namespace quendix
