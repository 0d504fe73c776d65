// The watch of the last plotted position: which measures used the position a watch began with,
// and whether the position that is left follows from it; through the watch's own operations and
// through the sampler and PlotPixel that call them.
#include <gtest/gtest.h>

#include <string>

#include "render/depth_buffer.h"
#include "render/render_canvas.h"
#include "render/render_state.h"
#include "render/sampling.h"

namespace quendix {
namespace {

struct WatchCase {
  const char* steps;  // M measure, W write, R restart of the sampler, each after a fresh watch
  bool used;
  bool inherited;
};

void RunSteps(const std::string& steps) {
  BeginLastPlottedWatch();
  for (char step : steps) {
    if (step == 'M') MeasureFromLastPlotted();
    if (step == 'W') SetLastPlotted(1.0f, 2.0f);
    if (step == 'R') RestartSamplerWatch();
  }
}

TEST(LastPlottedWatchTest, MeasuresAndWritesDecideWhatFollowsFromTheStart) {
  const WatchCase cases[] = {
      {"", false, true},        // nothing drawn: the position is still the one found
      {"W", false, false},      // written before any measure: a position of its own
      {"WM", false, false},     // measured from its own position
      {"M", true, true},        // measured from the position found
      {"MW", true, true},       // the new position follows from that measure
      {"MWMW", true, true},     // and so does everything after it
      {"MRW", true, false},     // a fresh sampler writes a position of its own
      {"MWRW", true, false},
      {"MWRMW", true, true},    // a fresh sampler measuring from an inherited position inherits again
      {"MRWMW", true, false},   // ... but not from one of its own
  };
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.steps);
    RunSteps(c.steps);
    EXPECT_EQ(TheLastPlottedWatch().inheritedUsed, c.used);
    EXPECT_EQ(TheLastPlottedWatch().positionInherited, c.inherited);
  }
}

TEST(LastPlottedWatchTest, TheSamplerMeasuresOnlyInViewAfterAPreviousSample) {
  ResetRenderState();
  RenderCanvas canvas;
  const RenderParams params = ParamsWithScales(160.0f, 128.0f);
  SampleStatistics statistics;
  const Point3 inView{0, 0, 8};
  const Point3 leftOfView{-400, 0, 8};

  BeginLastPlottedWatch();
  PlotSample(inView, *canvas.buffers, params, statistics, {9, 1}, false);  // a row's first sample
  EXPECT_FALSE(TheLastPlottedWatch().inheritedUsed);
  EXPECT_FALSE(TheLastPlottedWatch().positionInherited);

  BeginLastPlottedWatch();
  PlotSample(leftOfView, *canvas.buffers, params, statistics, {9, 1}, true);  // nothing measured or plotted
  EXPECT_FALSE(TheLastPlottedWatch().inheritedUsed);
  EXPECT_TRUE(TheLastPlottedWatch().positionInherited);
  PlotSample(inView, *canvas.buffers, params, statistics, {9, 1}, true);  // the step from the position found
  EXPECT_TRUE(TheLastPlottedWatch().inheritedUsed);
  EXPECT_TRUE(TheLastPlottedWatch().positionInherited);
  PlotSample({0, 0, 0.5f}, *canvas.buffers, params, statistics, {9, 1}, true);  // behind the camera: (0, 0)
  EXPECT_EQ(TheLastPlotted().sx, 0.0f);
  EXPECT_TRUE(TheLastPlottedWatch().positionInherited);  // reached by steps that followed from it

  RestartSamplerWatch();
  PlotPixel(10.5f, 3.5f, 5.0f, *canvas.buffers, {9, 1});
  EXPECT_FALSE(TheLastPlottedWatch().positionInherited);
  EXPECT_EQ(TheLastPlotted().sx, 10.5f);
}

}  // namespace
}  // namespace quendix
