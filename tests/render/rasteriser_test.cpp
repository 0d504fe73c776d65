// DrawSegment and FillTriangle: clipping at z = 1, entering and leaving the screen, zero-length
// segments, exact coverage of a square, perspective depth, hidden surfaces, equal depths,
// one-point spans, and inputs that must neither hang nor draw anywhere wrong.
#include "render/rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/render_canvas.h"

namespace quendix {
namespace {

// The scales of a 90 degree lens with aspect 1: 160 / tan(45 degrees), both ways.
const float kScale = static_cast<float>(160.0 / std::tan(0.5 * 1.5707963267948966));
const RenderParams kParams = ParamsWithScales(kScale, kScale);
constexpr ColourAndLuster kInk{9, 1};

int Column(float sx) { return static_cast<int>(std::floor(sx)) + 160; }
int Row(float sy) { return 100 - static_cast<int>(std::ceil(sy)); }

TEST(DrawSegmentTest, AStraightRunOfPixelsWithTheEndPointLast) {
  RenderCanvas canvas;
  DrawSegment({-1, 0, 10}, {1, 0, 10}, *canvas.buffers, kParams, kInk);  // sx -16 to 16
  EXPECT_EQ(canvas.CountColour(9), 33);
  for (int u = 144; u <= 176; ++u) {
    EXPECT_EQ(canvas.At(u, 100), 9) << u;
    EXPECT_FLOAT_EQ(canvas.DepthAt(u, 100), 10.0f) << u;
    EXPECT_EQ(canvas.LusterAtPixel(u, 100), 1) << u;
  }
}

TEST(DrawSegmentTest, ANearEndIsClippedToZOneWithPerspectiveDepthAlongTheLine) {
  RenderCanvas canvas;
  // From z = 0.5 to z = 2: the clipped start lies at z = 1, sx = 80.5; the end at sx = 40.25.
  const float x = 80.5f / kScale;
  DrawSegment({x, 0, 0.5f}, {x, 0, 2}, *canvas.buffers, kParams, kInk);
  EXPECT_EQ(canvas.CountColour(9), 41);
  EXPECT_EQ(canvas.At(Column(80.5f), 100), 9);
  EXPECT_EQ(canvas.At(Column(40.25f), 100), 9);
  EXPECT_EQ(canvas.DepthAt(Column(80.5f), 100), 1.0f);
  // The sample at sx = 60.5 lies 20 / 40.25 along: depth 1 * 2 / (2 - t), with 1/z linear on
  // the screen (a depth linear on the screen would be near 1.5 there).
  EXPECT_NEAR(canvas.DepthAt(Column(60.5f), 100), 2.0f / (2.0f - 20.0f / 40.25f), 1e-5f);
  for (int o = 0; o < kRenderPixels; ++o) {
    if (canvas.picture[o] != 0) {
      ASSERT_GE(canvas.buffers->depth[o], 1.0f);
      ASSERT_LE(canvas.buffers->depth[o], 2.0f);
    }
  }
}

TEST(DrawSegmentTest, SegmentsThatDrawNothing) {
  struct Case {
    const char* what;
    Point3 a, b;
  } const cases[] = {
      {"both ends nearer than z = 1", {0, 0, 0.5f}, {3, 1, 0.9f}},
      {"ends on one pixel: length 0, no end point", {1, 1, 10}, {2, 2, 20}},
      {"along the viewing axis, clipped at z = 1 to one point", {0, 0, 0.5f}, {0, 0, 2}},
      {"right of the screen", {20, 0, 10}, {30, 5, 10}},
      {"left of the screen", {-20, 0, 10}, {-30, 5, 10}},
      {"above the screen", {0, 7, 10}, {3, 9, 10}},
      {"below the screen", {0, -7, 10}, {3, -9, 10}},
      {"a NaN end", {0, 0, 10}, {std::numeric_limits<float>::quiet_NaN(), 0, 10}},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    DrawSegment(c.a, c.b, *canvas.buffers, kParams, kInk);
    EXPECT_EQ(canvas.CountColour(9), 0) << c.what;
  }
}

TEST(DrawSegmentTest, EntersOnePixelInsideTheBorderAndStopsWhereItLeaves) {
  struct Case {
    const char* what;
    float fromSx, toSx;
    int firstColumn, lastColumn;
  } const cases[] = {
      {"from the left", -300, 0, 1, 160},      // enters at sx = -159, column 1
      {"to the right", 0, 300, 160, 319},      // walks to the border; the end is off the screen
      {"across", -250, 250, 1, 319},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    DrawSegment({c.fromSx / 16, 0, 10}, {c.toSx / 16, 0, 10}, *canvas.buffers, kParams, kInk);
    EXPECT_EQ(canvas.CountColour(9), c.lastColumn - c.firstColumn + 1) << c.what;
    EXPECT_EQ(canvas.At(c.firstColumn, 100), 9) << c.what;
    EXPECT_EQ(canvas.At(c.lastColumn, 100), 9) << c.what;
  }
}

TEST(DrawSegmentTest, AnEnormousSegmentAcrossTheScreenEnds) {
  // Its far ends project tens of millions of pixels out: the float step along it no longer
  // moves the parameter, and the walk must still end.
  RenderCanvas canvas;
  DrawSegment({-3e7f / 16, 0, 10}, {3e7f / 16, 0, 10}, *canvas.buffers, kParams, kInk);
  for (int v = 0; v < 200; ++v) {
    if (v == 100) continue;
    for (int u = 0; u < 320; ++u) ASSERT_EQ(canvas.At(u, v), 0) << u << "," << v;
  }
  for (int u = 1; u < 320; ++u) EXPECT_EQ(canvas.At(u, 100), 9) << u;  // one pixel inside the left border on
  RenderCanvas second;
  DrawSegment({0, 0, 10}, {1e30f, 0, 10}, *second.buffers, kParams, kInk);
  EXPECT_EQ(second.CountColour(9), 160);  // from the centre to the right border
}

// The square (-1, -1) to (1, 1) at depth z as two triangles sharing a diagonal, as POLYGON fans it.
void FillSquare(RenderCanvas& canvas, float half, float z, ColourAndLuster ink) {
  const Point3 a{-half, -half, z}, b{half, -half, z}, c{half, half, z}, d{-half, half, z};
  FillTriangle(a, b, c, *canvas.buffers, kParams, ink);
  FillTriangle(a, c, d, *canvas.buffers, kParams, ink);
}

TEST(FillTriangleTest, ASquareCoversExactlyThePixelsOfItsProjection) {
  RenderCanvas canvas;
  const float z = 8.0f;
  FillSquare(canvas, 1.0f, z, kInk);
  // Corners at sx, sy = +-scale / z: columns floor(sx) + 160, rows 100 - ceil(sy).
  const int left = Column(-kScale / z), right = Column(kScale / z);
  const int top = Row(kScale / z), bottom = Row(-kScale / z);
  EXPECT_EQ(left, 140);
  EXPECT_EQ(bottom, 120);
  for (int v = 0; v < 200; ++v) {
    for (int u = 0; u < 320; ++u) {
      const bool inside = u >= left && u <= right && v >= top && v <= bottom;
      ASSERT_EQ(canvas.At(u, v), inside ? 9 : 0) << u << "," << v;
      if (inside) {
        ASSERT_FLOAT_EQ(canvas.DepthAt(u, v), z) << u << "," << v;
        ASSERT_EQ(canvas.LusterAtPixel(u, v), 1);
      } else {
        ASSERT_EQ(canvas.DepthAt(u, v), kFarDepth) << u << "," << v;
      }
    }
  }
}

TEST(FillTriangleTest, DepthIsInterpolatedInPerspective) {
  // The plane z = 6 + 4x: the ray through the centre meets it at z = 6, while a depth linear
  // on the screen between the corners would give about 8.7 there.
  RenderCanvas canvas;
  FillTriangle({-1, -1, 2}, {1, -1, 10}, {0, 1, 6}, *canvas.buffers, kParams, kInk);
  EXPECT_EQ(canvas.At(160, 100), 9);
  EXPECT_GE(canvas.DepthAt(160, 100), 6.0f);
  EXPECT_LE(canvas.DepthAt(160, 100), 6.0f / (1.0f - 4.0f / kScale));
}

TEST(FillTriangleTest, TheNearerSurfaceHidesTheFartherInEitherOrderAndTiesGoToTheLast) {
  for (bool nearFirst : {true, false}) {
    RenderCanvas canvas;
    if (nearFirst) FillSquare(canvas, 1.0f, 8.0f, {3, 1});
    FillSquare(canvas, 4.0f, 16.0f, {5, 2});  // larger and farther, behind it
    if (!nearFirst) FillSquare(canvas, 1.0f, 8.0f, {3, 1});
    EXPECT_EQ(canvas.At(160, 100), 3) << nearFirst;
    EXPECT_EQ(canvas.At(141, 119), 3) << nearFirst;
    EXPECT_EQ(canvas.At(130, 100), 5) << nearFirst;
    EXPECT_EQ(canvas.CountColour(3), 41 * 41) << nearFirst;
  }
  RenderCanvas ties;
  FillSquare(ties, 1.0f, 8.0f, {3, 1});
  FillSquare(ties, 1.0f, 8.0f, {4, 1});
  EXPECT_EQ(ties.CountColour(4), 41 * 41);
  EXPECT_EQ(ties.CountColour(3), 0);
}

TEST(FillTriangleTest, TrianglesThatDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Point3 a, b, c;
  } const cases[] = {
      {"all corners nearer than z = 1", {-1, -1, 0.5f}, {1, -1, 0.9f}, {0, 1, -3}},
      {"left of the screen", {-30, -1, 10}, {-20, -1, 10}, {-25, 1, 10}},
      {"right of the screen", {20, -1, 10}, {30, -1, 10}, {25, 1, 10}},
      {"above the screen", {-1, 7, 10}, {1, 7, 10}, {0, 9, 10}},
      {"a NaN corner", {-1, -1, 10}, {1, -1, 10}, {0, nan, 10}},
      {"colour 0", {-1, -1, 10}, {1, -1, 10}, {0, 1, 10}},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    FillTriangle(c.a, c.b, c.c, *canvas.buffers, kParams, c.what[0] == 'c' ? ColourAndLuster{0, 1} : kInk);
    EXPECT_EQ(canvas.CountColour(0), kRenderPixels) << c.what;
    for (float d : canvas.buffers->depth) ASSERT_EQ(d, kFarDepth) << c.what;
  }
}

TEST(FillTriangleTest, CornersBehindTheEyeAreClippedAtZOne) {
  struct Case {
    const char* what;
    Point3 a, b, c;
  } const cases[] = {
      {"one corner behind", {0, -0.2f, -4}, {-1, -1, 8}, {1, -1, 8}},
      {"two corners behind", {-1, -0.5f, 0.2f}, {1, -0.5f, -2}, {0, -1, 6}},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    FillTriangle(c.a, c.b, c.c, *canvas.buffers, kParams, kInk);
    EXPECT_GT(canvas.CountColour(9), 100) << c.what;
    for (int o = 0; o < kRenderPixels; ++o) {
      if (canvas.picture[o] != 0) {
        ASSERT_GE(canvas.buffers->depth[o], 0.999f) << c.what << " at " << o;
      }
    }
  }
}

TEST(FillTriangleTest, ASpanOfOnePointHasItsOwnDepthAndStaysBehindNearerPixels) {
  // The apex (0, 20) lies on a scan line, where both sides cross at one point.
  const Point3 a{-1, -1, 8}, b{1, -1, 8}, apex{0, 1, 8};
  RenderCanvas canvas;
  FillTriangle(a, b, apex, *canvas.buffers, kParams, kInk);
  EXPECT_EQ(canvas.At(160, 80), 9);
  EXPECT_FLOAT_EQ(canvas.DepthAt(160, 80), 8.0f);

  RenderCanvas covered;
  PlotPixel(0, 20, 4.0f, *covered.buffers, {5, 2});  // something nearer at the apex pixel
  FillTriangle(a, b, apex, *covered.buffers, kParams, kInk);
  EXPECT_EQ(covered.At(160, 80), 5);
  EXPECT_EQ(covered.DepthAt(160, 80), 4.0f);
  EXPECT_EQ(covered.LusterAtPixel(160, 80), 2);
}

TEST(FillTriangleTest, AScreenFillingTriangleFromFarOffEnds) {
  // Corners some 1e30 pixels off the screen: the scan starts just below the bottom row, and the
  // spans one pixel inside the left border.
  RenderCanvas canvas;
  FillTriangle({0, 1e29f, 10}, {-1e29f, -1e29f, 10}, {1e29f, -1e29f, 10}, *canvas.buffers, kParams, kInk);
  for (int v = 1; v < 200; ++v) {
    for (int u = 1; u < 320; ++u) ASSERT_EQ(canvas.At(u, v), 9) << u << "," << v;
  }
}

}  // namespace
}  // namespace quendix
