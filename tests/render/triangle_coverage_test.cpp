// Filled triangles against a reference of the same rule worked in double precision: scan lines
// raster step apart from the lowest corner, each span walked in whole pixels from its left
// crossing. Every pixel the reference covers well inside its spans is drawn, and nothing is drawn
// that the reference leaves well outside them, for single triangles and for fans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "render/rasteriser.h"
#include "render/render_canvas.h"

namespace quendix {
namespace {

constexpr ColourAndLuster kInk{9, 1};
constexpr double kMargin = 1e-3;  // pixels: what float and double crossings may differ by

struct Screen {
  double x, y;
};

using Pixels = std::set<std::pair<int, int>>;  // (column, row)

// The pixels of the triangle's spans by the reference rule, each span narrowed by `narrow`
// pixels at both ends (negative: widened); rows lying within the margin of a corner are left out
// when narrowing, since float and double may take different sides there.
Pixels Reference(const Screen (&s)[3], double rasterStep, double narrow) {
  Pixels pixels;
  double lowest = std::min({s[0].y, s[1].y, s[2].y});
  // A start below the screen moves up by whole steps to just below its border.
  if (lowest <= -100.0) lowest += std::floor(-lowest - 99.9);
  const double highest = std::max({s[0].y, s[1].y, s[2].y});
  for (int k = 0;; ++k) {
    const double y = lowest + k * rasterStep;
    if (!(y <= highest && y < 100.0)) break;
    if (narrow > 0 && std::any_of(s, s + 3, [&](const Screen& c) { return std::fabs(c.y - y) < kMargin; })) continue;
    double left = 1e300, right = -1e300;
    int taken = 0;
    for (int i = 0; i < 3; ++i) {
      const Screen p = s[i], q = s[(i + 1) % 3];
      if (!((p.y <= y && y <= q.y) || (q.y <= y && y <= p.y))) continue;
      const double x = p.y == q.y ? p.x : p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
      left = std::min(left, x);
      right = std::max(right, x);
      ++taken;
    }
    if (taken < 2) continue;
    if (left <= -160.0) left += std::floor(-left - 159.0);
    const int row = 100 - static_cast<int>(std::ceil(y));
    if (row < 0 || row > 199 || right < left) continue;
    // The walk covers the columns of left, left + 1, ... up to right: all of them between the
    // columns of left and right, but the last when right lies less far into its column than left.
    const double first = std::floor(left + narrow);
    const double last = narrow > 0 ? std::floor(left - narrow + std::floor(right - left - 2 * narrow))
                                   : std::floor(right - narrow);
    for (double c = first; c <= last && c < 160.0; ++c) {
      const int column = 160 + static_cast<int>(c);
      if (column >= 0 && column < 320) pixels.insert({column, row});
    }
  }
  return pixels;
}

Pixels Drawn(const RenderCanvas& canvas) {
  Pixels pixels;
  for (int v = 0; v < 200; ++v) {
    for (int u = 0; u < 320; ++u) {
      if (canvas.At(u, v) != 0) pixels.insert({u, v});
    }
  }
  return pixels;
}

// Corners at depth z for screen positions, and the screen positions as the rasteriser projects
// them.
struct Triangle {
  Point3 corners[3];
  Screen screen[3];
};

Triangle At(const RenderParams& params, const Screen (&wanted)[3], float z) {
  Triangle t;
  for (int i = 0; i < 3; ++i) {
    t.corners[i] = Point3{static_cast<float>(wanted[i].x * z / params.horizontalScale),
                          static_cast<float>(wanted[i].y * z / params.verticalScale), z};
    t.screen[i] = Screen{params.horizontalScale * t.corners[i].x / z, params.verticalScale * t.corners[i].y / z};
    t.screen[i].x = static_cast<float>(t.screen[i].x);
    t.screen[i].y = static_cast<float>(t.screen[i].y);
  }
  return t;
}

// A screen coordinate: anywhere, or a hair below a whole number, where a float walk slips.
double Coordinate(std::mt19937& random, double low, double high) {
  std::uniform_real_distribution<double> where(low, high);
  const double v = where(random);
  if (random() % 2 == 0) return v;
  return std::floor(v) - std::ldexp(1.0, -static_cast<int>(random() % 8) - 18);
}

TEST(TriangleCoverageTest, RandomTrianglesCoverTheReferenceSpans) {
  std::mt19937 random(23);
  int checked = 0;
  for (const float quality : {0.0f, 5.0f, 9.0f}) {
    const RenderParams params = ParamsWithScales(160.0f, 128.0f, quality);
    for (int n = 0; n < 150; ++n) {
      const Screen wanted[3] = {{Coordinate(random, -170, 170), Coordinate(random, -110, 110)},
                                {Coordinate(random, -170, 170), Coordinate(random, -110, 110)},
                                {Coordinate(random, -170, 170), Coordinate(random, -110, 110)}};
      const float z = 2.0f + static_cast<float>(random() % 100);
      const Triangle t = At(params, wanted, z);
      RenderCanvas canvas;
      FillTriangle(t.corners[0], t.corners[1], t.corners[2], *canvas.buffers, params, kInk);
      const Pixels drawn = Drawn(canvas);
      const Pixels must = Reference(t.screen, params.rasterStep, kMargin);
      const Pixels may = Reference(t.screen, params.rasterStep, -kMargin);
      int skipped = 0, extra = 0;
      for (const auto& p : must) skipped += drawn.count(p) == 0;
      for (const auto& p : drawn) extra += may.count(p) == 0;
      EXPECT_EQ(skipped, 0) << "triangle " << n << " at quality " << quality << " skips pixels";
      EXPECT_EQ(extra, 0) << "triangle " << n << " at quality " << quality << " draws outside";
      checked += static_cast<int>(must.size());
    }
  }
  EXPECT_GT(checked, 100000);
}

// Fans about a centre, as a mesh DISK draws them: together they cover the reference spans of
// every triangle and nothing beyond them.
TEST(TriangleCoverageTest, FansOfTrianglesCoverTheSpansOfEachOfThem) {
  std::mt19937 random(4);
  std::uniform_real_distribution<double> centre(-60, 60), radius(8, 90);
  for (const int sectors : {4, 12, 30}) {
    for (int n = 0; n < 20; ++n) {
      const RenderParams params = ParamsWithScales(160.0f, 128.0f, static_cast<float>(n % 10));
      const Screen middle{std::floor(centre(random)), std::floor(centre(random)) - 1e-6};
      const double r = radius(random);
      std::vector<Screen> rim;
      for (int k = 0; k < sectors; ++k) {
        const double a = 2 * 3.141592653589793 * k / sectors;
        rim.push_back({middle.x + r * std::cos(a), middle.y + r * std::sin(a)});
      }
      RenderCanvas canvas;
      Pixels must, may;
      for (int k = 0; k < sectors; ++k) {
        const Screen wanted[3] = {middle, rim[static_cast<std::size_t>(k)],
                                  rim[static_cast<std::size_t>((k + 1) % sectors)]};
        const Triangle t = At(params, wanted, 10.0f);
        FillTriangle(t.corners[0], t.corners[1], t.corners[2], *canvas.buffers, params, kInk);
        const Pixels inner = Reference(t.screen, params.rasterStep, kMargin);
        const Pixels outer = Reference(t.screen, params.rasterStep, -kMargin);
        must.insert(inner.begin(), inner.end());
        may.insert(outer.begin(), outer.end());
      }
      const Pixels drawn = Drawn(canvas);
      int skipped = 0, extra = 0;
      for (const auto& p : must) skipped += drawn.count(p) == 0;
      for (const auto& p : drawn) extra += may.count(p) == 0;
      EXPECT_EQ(skipped, 0) << sectors << " sectors, fan " << n;
      EXPECT_EQ(extra, 0) << sectors << " sectors, fan " << n;
    }
  }
}

}  // namespace
}  // namespace quendix
