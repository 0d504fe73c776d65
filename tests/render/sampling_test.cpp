// PlotSample: behind the camera, out of view in each direction, in view with and without a
// previous sample (the growth limit below one pixel); the neighbour distance measure.
#include "render/sampling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/render_canvas.h"

namespace quendix {
namespace {

constexpr float kHs = 160.0f;
constexpr float kVs = 128.0f;

TEST(PlotSampleTest, BehindTheCameraTheStepIsTheDistanceFromTheEye) {
  RenderCanvas canvas;
  canvas.buffers->lastPlotted = LastPlotted{5, 5};
  SampleStatistics statistics;
  const RenderParams params = ParamsWithScales(kHs, kVs);
  EXPECT_EQ(PlotSample(ProjectSample(Point3{3, 4, 0}, params), *canvas.buffers, params, statistics, {9, 1}, true), kSampleBehindCamera);
  EXPECT_EQ(statistics.pixelSize, 5.0f);
  EXPECT_EQ(statistics.nextStep, 5.0f);
  EXPECT_EQ(canvas.buffers->lastPlotted.sx, 0.0f);
  EXPECT_EQ(canvas.buffers->lastPlotted.sy, 0.0f);
  EXPECT_EQ(PlotSample(ProjectSample(Point3{0, 0, 0.999f}, params), *canvas.buffers, params, statistics, {9, 1}, true), kSampleBehindCamera);
  EXPECT_EQ(canvas.CountColour(9), 0);
}

TEST(PlotSampleTest, OutOfViewReportsTheDistanceToOnePixelInsideTheBorder) {
  const RenderParams params = ParamsWithScales(kHs, kVs);
  const float z = 10.0f;
  struct Case {
    Point3 p;
    float pixelSize;
  } const cases[] = {
      // right of the screen: sx = 200, 41.1 pixels past 158.9, at z / hs object units a pixel
      {{200 * z / kHs, 0, z}, z / kHs * (200 - 158.9f)},
      // left, just past -159.9
      {{-160 * z / kHs, 0, z}, z / kHs * (160 - 158.9f)},
      // below the screen: sy = -150
      {{0, -150 * z / kVs, z}, z / kVs * (150 - 98.9f)},
      // beyond a corner: both distances combined
      {{300 * z / kHs, 120 * z / kVs, z}, std::hypot(z / kHs * (300 - 158.9f), z / kVs * (120 - 98.9f))},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    SampleStatistics statistics;
    statistics.nextStep = 99.0f;
    EXPECT_EQ(PlotSample(ProjectSample(c.p, params), *canvas.buffers, params, statistics, {9, 1}, true), kSampleOutOfView);
    EXPECT_NEAR(statistics.pixelSize, c.pixelSize, 1e-4f * c.pixelSize) << c.p.x << "," << c.p.y;
    EXPECT_EQ(statistics.nextStep, statistics.pixelSize);
    EXPECT_EQ(canvas.CountColour(9), 0);
  }
}

TEST(PlotSampleTest, InViewPlotsAndScalesTheStepByTheScreenDistanceMoved) {
  const RenderParams params = ParamsWithScales(kHs, kVs);  // quality 0: base 0.5, slope 0.5, bias 0.01
  RenderCanvas canvas;
  SampleStatistics statistics;
  // The first sample of a row: the step is one pixel at this depth.
  EXPECT_EQ(PlotSample(ProjectSample(Point3{0, 0, 8}, params), *canvas.buffers, params, statistics, {9, 2}, false), kSamplePlotted);
  EXPECT_EQ(statistics.pixelSize, 8 / kHs);
  EXPECT_EQ(statistics.nextStep, 8 / kHs);
  EXPECT_EQ(canvas.At(160, 100), 9);
  EXPECT_EQ(canvas.DepthAt(160, 100), 8.0f);
  EXPECT_EQ(canvas.LusterAtPixel(160, 100), 2);

  // Three pixels further: the step shrinks by the distance plus the bias.
  statistics.nextStep = 1.0f;
  PlotSample(ProjectSample(Point3{3 * 8 / kHs, 0, 8}, params), *canvas.buffers, params, statistics, {9, 2}, true);
  EXPECT_FLOAT_EQ(statistics.nextStep, 1.0f / 3.01f);
  EXPECT_EQ(canvas.buffers->lastPlotted.sx, 3.0f);

  // A fifth of a pixel: below one pixel the growth is limited, d * slope + base.
  statistics.nextStep = 1.0f;
  PlotSample(ProjectSample(Point3{3.2f * 8 / kHs, 0, 8}, params), *canvas.buffers, params, statistics, {9, 2}, true);
  EXPECT_NEAR(statistics.nextStep, 1.0f / (0.21f * 0.5f + 0.5f), 1e-4f);
}

TEST(MeasureNeighbourDistanceTest, RaisesTheRowOrLayerDistanceOnlyWhenLarger) {
  const RenderParams params = ParamsWithScales(kHs, kVs);
  RenderCanvas canvas;
  SampleStatistics statistics;
  const Point3 fourAcross{4 * 10 / kHs, 0, 10};   // 4 pixels to the right
  const Point3 threeDown{0, -3 * 10 / kVs, 10};   // 3 pixels down
  MeasureNeighbourDistance(ProjectSample(fourAcross, params), *canvas.buffers, params, statistics, kNeighbourRow);
  EXPECT_FLOAT_EQ(statistics.rowLargestDistance, 4.01f);
  EXPECT_EQ(statistics.layerLargestDistance, 0.0f);
  MeasureNeighbourDistance(ProjectSample(threeDown, params), *canvas.buffers, params, statistics, kNeighbourRow);
  EXPECT_FLOAT_EQ(statistics.rowLargestDistance, 4.01f);  // smaller: kept
  MeasureNeighbourDistance(ProjectSample(threeDown, params), *canvas.buffers, params, statistics, kNeighbourLayer);
  EXPECT_FLOAT_EQ(statistics.layerLargestDistance, 3.01f);
}

// The quick test never calls a pair near that ScreenGap finds past the hole limit: pairs around
// the limit in every direction, at the window's edge and behind the camera, and pairs of no number.
TEST(WithinHoleLimitTest, NeverPassesAGapThatScreenGapFindsTooWide) {
  const auto sample = [](float sx, float sy, float z) { return ScreenSample{{0.0f, 0.0f, z}, sx, sy}; };
  int within = 0;
  for (float length : {1.0f, 1.4999999f, 1.5f, 1.5000001f, 2.0f}) {
    for (int turn = 0; turn < 64; ++turn) {
      const double angle = turn * 0.0981747704;  // 64 directions round the circle
      for (float x : {0.0f, 158.9f, -159.7f}) {
        const ScreenSample a = sample(x, 30.0f, 5.0f);
        const ScreenSample b = sample(x + length * static_cast<float>(std::cos(angle)),
                                      30.0f + length * static_cast<float>(std::sin(angle)), 5.0f);
        if (!WithinHoleLimit(a, b)) continue;
        ++within;
        EXPECT_LE(ScreenGap(a, b), kHoleLimit) << length << " " << turn << " " << x;
      }
    }
  }
  EXPECT_GT(within, 64 * 3 * 2);  // the gaps below the limit, and some of those at it, pass
  EXPECT_TRUE(WithinHoleLimit(sample(0, 0, 5), sample(1.5f, 0, 5)));
  EXPECT_FALSE(WithinHoleLimit(sample(0, 0, 5), sample(std::nextafter(1.5f, 2.0f), 0, 5)));
  EXPECT_FALSE(WithinHoleLimit(sample(0, 0, 5), sample(NAN, 0, 5)));
  EXPECT_FALSE(WithinHoleLimit(sample(0, 0, 5), sample(INFINITY, 0, 5)));
}

}  // namespace
}  // namespace quendix
