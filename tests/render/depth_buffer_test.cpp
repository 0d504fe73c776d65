// PlotPixel: the offsets of the corners, what refuses a write, depth ties, the last plotted
// position; the depth entries of script pixel positions.
#include "render/depth_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/render_canvas.h"

namespace quendix {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PlotPixelTest, WritesColourDepthAndLusterAtTheProjectionOffset) {
  struct Case {
    float sx, sy;
    int offset;  // -1: refused
  } const cases[] = {
      {-160, 100, 0},          // top-left corner
      {159.9f, -99.1f, 63999},  // bottom-right corner
      {159.5f, -99.5f, 63999},
      {0, 0, 32160},            // the centre
      {-0.5f, 0.5f, 31839},
      {0, 100.5f, -1},          // a row above the screen wraps past the picture
      {0, -100.5f, -1},         // row 200 is past the picture
      {kNaN, 0, -1},
      {0, kNaN, -1},
      {kInf, 0, -1},
      {0, -kInf, -1},
      {1e9f, 0, -1},            // no 16-bit column: not drawn, rather than wrapped onto the screen
      {0, -40000.0f, -1},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    PlotPixel(c.sx, c.sy, 7.5f, *canvas.buffers, ColourAndLuster{37, 2});
    if (!std::isnan(c.sx)) {
      EXPECT_EQ(canvas.buffers->lastPlotted.sx, c.sx) << c.sx << "," << c.sy;
    }
    if (c.offset < 0) {
      EXPECT_EQ(canvas.CountColour(0), kRenderPixels) << c.sx << "," << c.sy;
      continue;
    }
    EXPECT_EQ(canvas.picture[c.offset], 37) << c.sx << "," << c.sy;
    EXPECT_EQ(canvas.buffers->depth[c.offset], 7.5f);
    EXPECT_EQ(LusterAt(*canvas.buffers, static_cast<std::uint16_t>(c.offset)), 2);
    EXPECT_EQ(canvas.CountColour(37), 1);
  }
}

TEST(PlotPixelTest, NearerPointsWinTiesOverwriteAndColourZeroLeavesNoTrace) {
  RenderCanvas canvas;
  RenderBuffers& buffers = *canvas.buffers;
  PlotPixel(0, 0, 5.0f, buffers, {10, 1});
  PlotPixel(0, 0, 6.0f, buffers, {11, 2});  // farther: refused
  EXPECT_EQ(canvas.At(160, 100), 10);
  EXPECT_EQ(canvas.DepthAt(160, 100), 5.0f);
  EXPECT_EQ(canvas.LusterAtPixel(160, 100), 1);
  PlotPixel(0, 0, 5.0f, buffers, {12, 2});  // equal: drawn
  EXPECT_EQ(canvas.At(160, 100), 12);
  EXPECT_EQ(canvas.LusterAtPixel(160, 100), 2);
  PlotPixel(0, 0, 4.0f, buffers, {0, 0});   // colour 0: nothing
  EXPECT_EQ(canvas.At(160, 100), 12);
  EXPECT_EQ(canvas.DepthAt(160, 100), 5.0f);
  EXPECT_EQ(canvas.LusterAtPixel(160, 100), 2);
  PlotPixel(0, 0, kNaN, buffers, {13, 1});  // a NaN depth is never written
  EXPECT_EQ(canvas.At(160, 100), 12);
  EXPECT_EQ(canvas.DepthAt(160, 100), 5.0f);
  PlotPixel(1, 0, 1e15f, buffers, {300, 1});  // an empty pixel's depth ties: drawn, low byte
  EXPECT_EQ(canvas.At(161, 100), 300 & 0xFF);
}

// The position belongs to the picture: one picture's plots never reach another's, and clearing
// the buffers for a new picture starts it at (0, 0).
TEST(PlotPixelTest, TheLastPlottedPositionFollowsEveryCallOfItsPictureAndStartsAfresh) {
  RenderCanvas canvas;
  RenderCanvas other;
  PlotPixel(12.5f, -3.25f, 2.0f, *canvas.buffers, {0, 0});
  EXPECT_EQ(canvas.buffers->lastPlotted.sx, 12.5f);
  EXPECT_EQ(canvas.buffers->lastPlotted.sy, -3.25f);
  EXPECT_EQ(other.buffers->lastPlotted.sx, 0.0f);
  ClearRenderBuffers(*canvas.buffers);
  EXPECT_EQ(canvas.buffers->lastPlotted.sx, 0.0f);
  EXPECT_EQ(canvas.buffers->lastPlotted.sy, 0.0f);
}

TEST(ScriptPixelDepthTest, OnTheScreenOnlyWithTruncatedPositions) {
  struct Case {
    float x, y;
    int offset;  // -1: off the screen
  } const cases[] = {
      {0, 0, 63680},  {319, 199, 319}, {319.9f, 199.9f, 319}, {-0.5f, 0, 63680},  // trunc(-0.5) is 0
      {160, 100, 31840}, {320, 0, -1},  {0, 200, -1},          {-1, 5, -1},
      {5, -1, -1},       {kNaN, 5, -1}, {5, kInf, -1},         {-1e20f, 5, -1},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    SetDepthAtScriptPixel(*canvas.buffers, c.x, c.y, 3.0f);
    if (c.offset < 0) {
      EXPECT_EQ(DepthAtScriptPixel(*canvas.buffers, c.x, c.y), kFarDepth) << c.x << "," << c.y;
      for (float d : canvas.buffers->depth) ASSERT_EQ(d, kFarDepth) << c.x << "," << c.y;
      continue;
    }
    EXPECT_EQ(canvas.buffers->depth[c.offset], 3.0f) << c.x << "," << c.y;
    EXPECT_EQ(DepthAtScriptPixel(*canvas.buffers, c.x, c.y), 3.0f);
    EXPECT_EQ(canvas.picture[c.offset], 0);  // depth alone
  }
}

}  // namespace
}  // namespace quendix
