// Lines and triangles: near-plane clipping, projection, screen entry, depth-tested sampling.
#include "render/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/float_functions.h"

namespace quendix {
namespace {

constexpr float kNearPlane = 1.0f;
// Every float of this size or more is a whole number: the scan starts below are then exact.
constexpr float kWholeFloats = 8388608.0f;
// Longest stretch of any line inside the window: its diagonal, sqrt(320^2 + 200^2), rounded up.
constexpr float kWindowDiagonal = 378.0f;

struct ScreenPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// The point of segment from-to where z is 1 (from lies in front of the near plane).
Point3 ClipAtNearPlane(Point3 from, Point3 to) {
  const float t = (kNearPlane - from.z) / (to.z - from.z);
  return Point3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, kNearPlane};
}

ScreenPoint Project(Point3 p, const RenderParams& params) {
  return ScreenPoint{params.horizontalScale * p.x / p.z, params.verticalScale * p.y / p.z};
}

bool InsideWindow(float sx, float sy) { return sx > -160.0f && sx < 160.0f && sy > -100.0f && sy < 100.0f; }

// The parameter at which the projected segment enters the band -border..border of one screen
// axis: 0 when it starts inside, one pixel past the border when it starts outside, -1 when both
// ends lie beyond the same border (the segment misses the screen).
double EntryParameter(float start, float end, float delta, float border) {
  if (start >= border) return end >= border ? -1.0 : (border - 1.0 - start) / delta;
  if (start <= -border) return end <= -border ? -1.0 : (1.0 - border - start) / delta;
  return 0.0;
}

// The most samples a walk can take inside the window, with a margin; 0 for a step that is no
// positive number. It bounds the walk whatever the arithmetic does.
int WalkLimit(float rasterStep) {
  const float samples = 2.0f * kWindowDiagonal / rasterStep;
  return samples > 0.0f && samples < 1e7f ? static_cast<int>(samples) + 4 : 0;
}

}  // namespace

// The walk along the segment runs in double precision: a segment clipped near the eye can reach
// millions of pixels past the screen, where float steps would stop moving, and samples meant to
// fall on whole pixels then round back onto them when they are handed over as floats.
void DrawSegment(Point3 a, Point3 b, RenderBuffers& buffers, const RenderParams& params, const ColourAndLuster& pair) {
  if (a.z < kNearPlane && b.z < kNearPlane) return;
  if (a.z < kNearPlane) a = ClipAtNearPlane(a, b);
  if (b.z < kNearPlane) b = ClipAtNearPlane(b, a);
  const ScreenPoint pa = Project(a, params);
  const ScreenPoint pb = Project(b, params);
  const float dx = pb.x - pa.x;
  const float dy = pb.y - pa.y;
  const float dz = b.z - a.z;
  const float length = FloatHypot(dx, dy);
  if (length == 0.0f) return;
  const double tx = EntryParameter(pa.x, pb.x, dx, 160.0f);
  const double ty = EntryParameter(pa.y, pb.y, dy, 100.0f);
  if (tx < 0.0 || ty < 0.0) return;
  const double entry = std::max(tx, ty);
  if (entry <= 1.0) {
    // The k-th sample is taken at entry + k * step rather than by adding steps, which would
    // gather rounding errors along a long segment.
    const double step = static_cast<double>(params.rasterStep) / length;
    const int limit = WalkLimit(params.rasterStep);
    for (int k = 0; k < limit; ++k) {
      const double t = entry + k * step;
      if (!(t < 1.0)) break;
      const auto sx = static_cast<float>(pa.x + dx * t);
      const auto sy = static_cast<float>(pa.y + dy * t);
      if (!InsideWindow(sx, sy)) break;
      // 1/z runs linearly along the screen
      PlotPixel(sx, sy, static_cast<float>(static_cast<double>(a.z) * b.z / (b.z - dz * t)), buffers, pair);
    }
  }
  if (InsideWindow(pb.x, pb.y)) PlotPixel(pb.x, pb.y, b.z, buffers, pair);
}

namespace {

// 1 when v lies between a and b inclusive, in either order.
bool InClosedRange(float a, float v, float b) { return (a <= v && v <= b) || (b <= v && v <= a); }

// One triangle being filled: edge ends[i][j] is the copy of corner i on the edge from i to j,
// clipped at the near plane, and screen[i][j] its projection.
struct TriangleEdges {
  Point3 ends[3][3];
  ScreenPoint screen[3][3];
};

// Moves the corners nearer than z = 1 along their edges to the near plane; false when all three
// are nearer (nothing is visible).
bool ClipCorners(TriangleEdges& e) {
  for (int i = 0; i < 3; ++i) {
    if (!(e.ends[i][i].z < kNearPlane)) continue;
    int inFront = -1;
    int nearer = -1;
    for (int j = 0; j < 3; ++j) {
      if (j == i) continue;
      if (e.ends[j][j].z < kNearPlane) {
        nearer = j;
      } else {
        e.ends[i][j] = ClipAtNearPlane(e.ends[i][i], e.ends[j][j]);
        inFront = j;
      }
    }
    if (inFront < 0) return false;
    if (nearer >= 0) e.ends[i][nearer] = e.ends[i][inFront];
  }
  return true;
}

// Projects the six edge ends; false when one is no finite number or their box misses the window.
bool ProjectEdges(TriangleEdges& e, const RenderParams& params, float& lowest, float& highest) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  float left = kInfinity;
  float right = -kInfinity;
  lowest = kInfinity;
  highest = -kInfinity;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (i == j) continue;
      const ScreenPoint s = Project(e.ends[i][j], params);
      if (!std::isfinite(s.x) || !std::isfinite(s.y)) return false;
      e.screen[i][j] = s;
      left = std::min(left, s.x);
      right = std::max(right, s.x);
      lowest = std::min(lowest, s.y);
      highest = std::max(highest, s.y);
    }
  }
  return right > -160.0f && left < 160.0f && highest > -100.0f && lowest < 100.0f;
}

// Where scan line y crosses a side of the triangle.
struct Crossing {
  float x = 0.0f;
  float depth = 0.0f;
};

// The crossing of row y with the edge from p to q (projected ps, qs): x linear in y, and the depth
// where the viewing ray through row y meets the edge. Worked in double precision, so that edges
// reaching far off the screen do not overflow the products.
Crossing CrossEdge(Point3 p, Point3 q, ScreenPoint ps, ScreenPoint qs, float y, float vs) {
  if (ps.y == qs.y) return Crossing{ps.x, p.z};
  const double x = ps.x + static_cast<double>(qs.x - ps.x) * (y - ps.y) / (qs.y - ps.y);
  const double depth = (static_cast<double>(p.y) * q.z - static_cast<double>(p.z) * q.y) /
                       ((static_cast<double>(p.y) - q.y) + (static_cast<double>(q.z) - p.z) * y / vs);
  return Crossing{static_cast<float>(x), static_cast<float>(depth)};
}

// The depth at x of the span from (x1, z1) to (x2, z2), 1/z linear along it. A span of one point
// (x1 = x2) has that point's depth instead of the 0/0 of the formula, so no NaN enters the buffer.
float SpanDepth(float x, const Crossing& left, const Crossing& right) {
  if (left.depth == 0.0f && right.depth == 0.0f) return 0.0f;
  const double z1 = left.depth;
  const double z2 = right.depth;
  const double below = (static_cast<double>(right.x) - x) * z2 + (static_cast<double>(x) - left.x) * z1;
  if (below == 0.0) return left.depth;
  return static_cast<float>((static_cast<double>(right.x) - left.x) * z2 * z1 / below);
}

// Finds the leftmost and rightmost crossings of row y; false when fewer than two sides cross it.
bool CrossRow(const TriangleEdges& e, float y, float vs, Crossing& left, Crossing& right) {
  int taken = 0;
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    if (!InClosedRange(e.screen[i][j].y, y, e.screen[j][i].y)) {
      j = (i + 2) % 3;
      if (!InClosedRange(e.screen[i][j].y, y, e.screen[j][i].y)) continue;
    }
    const Crossing c = CrossEdge(e.ends[i][j], e.ends[j][i], e.screen[i][j], e.screen[j][i], y, vs);
    if (taken == 0 || c.x < left.x) left = c;
    if (taken == 0 || c.x > right.x) right = c;
    ++taken;
  }
  return taken >= 2;
}

// value + floor(-value - margin): a start far below the screen moved up by whole steps to just
// below its border. Where floats are whole numbers the sum is exactly floor(-margin), which the
// float sum would lose to rounding.
float StepInside(float value, float margin) {
  return value > -kWholeFloats ? value + std::floor(-value - margin) : std::floor(-margin);
}

// The float nearest y whose pixel row (ceil, as PlotPixel takes it) is the row of y itself.
float InPixelRow(double y) {
  const double row = std::ceil(y);
  auto f = static_cast<float>(y);
  while (std::ceil(static_cast<double>(f)) < row) f = std::nextafter(f, std::numeric_limits<float>::infinity());
  while (std::ceil(static_cast<double>(f)) > row) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
  return f;
}

// The span walks whole pixels from its left crossing: the k-th point is start + k worked in double,
// and each is plotted in the column it lies in. A float sum would round a start a hair below a
// whole number onto that number once the sum reaches the next power of two, and skip a pixel.
void FillSpan(float y, const Crossing& left, const Crossing& right, RenderBuffers& buffers,
              const ColourAndLuster& pair) {
  float start = left.x;
  if (start <= -160.0f) start = StepInside(start, 159.0f);
  if (!(start <= right.x && start < 160.0f)) return;
  const double first = std::floor(static_cast<double>(start));
  for (int k = 0;; ++k) {
    const double x = static_cast<double>(start) + k;
    if (!(x <= right.x && x < 160.0)) break;
    auto sx = static_cast<float>(x);
    const double column = first + k;
    if (std::floor(static_cast<double>(sx)) != column) sx = static_cast<float>(column);
    PlotPixel(sx, y, SpanDepth(sx, left, right), buffers, pair);
  }
}

}  // namespace

void FillTriangle(Point3 a, Point3 b, Point3 c, RenderBuffers& buffers, const RenderParams& params,
                  const ColourAndLuster& pair) {
  TriangleEdges e;
  const Point3 corners[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) e.ends[i][j] = corners[i];
  }
  float lowest = 0.0f;
  float highest = 0.0f;
  if (!ClipCorners(e) || !ProjectEdges(e, params, lowest, highest)) return;
  float first = lowest;
  if (first <= -100.0f) first = StepInside(first, 99.9f);
  // The k-th scan line lies at first + k * raster step, worked in double and handed over as the
  // float nearest it that stays in the same pixel row, for the reason FillSpan gives.
  const double step = params.rasterStep;
  if (!(step > 0.0)) return;  // a step that is no positive number would never end the scan
  const int limit = static_cast<int>(2.0 * kWindowDiagonal / step) + 4;
  for (int k = 0; k < limit; ++k) {
    const double exact = static_cast<double>(first) + k * step;
    if (!(exact <= highest && exact < 100.0)) break;
    const float y = InPixelRow(exact);
    Crossing left, right;
    if (CrossRow(e, y, params.verticalScale, left, right)) FillSpan(y, left, right, buffers, pair);
  }
}

}  // namespace quendix
