// The render context: pixel offsets of both coordinate systems, luster map, sampling parameters.
#include "render/render_context.h"
#include "platform/machine.h"

#include <cmath>

#include <gtest/gtest.h>

namespace quendix {
namespace {

TEST(RenderContext, ScriptPixelOffsets) {
  struct Case {
    float x, y;
    std::uint16_t offset;
  } const cases[] = {
      {0, 0, 63680},      // bottom-left
      {319, 199, 319},    // top-right
      {160, 100, 31840},  // the centre row counted from the bottom
      {0.9f, 0.9f, 63680},
      {-0.5f, 199.7f, 0},                          // truncation toward zero
      {0, 200, static_cast<std::uint16_t>(-320)},  // above the screen wraps in 16 bits
      {-1, 199, 65535},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptPixelOffset(c.x, c.y), c.offset) << c.x << "," << c.y;
}

TEST(RenderContext, ProjectionPixelOffsets) {
  struct Case {
    float sx, sy;
    std::uint16_t offset;
  } const cases[] = {
      {0, 0, 32160}, {-160, 100, 0}, {159.5f, -99.5f, 63999}, {-0.5f, 0.5f, 31839}, {159.9f, 99.1f, 319},
      {-160, 100.5f, 65216},  // a row above the screen wraps in 16 bits, past the picture
  };
  for (const Case& c : cases) EXPECT_EQ(ProjectionPixelOffset(c.sx, c.sy), c.offset) << c.sx << "," << c.sy;
}

TEST(RenderContext, LusterEntriesShareBytesWithoutDisturbingNeighbours) {
  auto buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
  ASSERT_TRUE(buffers);
  ClearRenderBuffers(*buffers);
  EXPECT_EQ(buffers->depth[0], 999999986991104.0f);
  EXPECT_EQ(buffers->depth[63999], 1e15f);
  SetLusterAt(*buffers, 4, 1);
  SetLusterAt(*buffers, 5, 2);
  SetLusterAt(*buffers, 7, 3);
  EXPECT_EQ(buffers->luster[1], 0b11'00'10'01);  // the lowest offset in the lowest bits
  SetLusterAt(*buffers, 5, 0);
  EXPECT_EQ(LusterAt(*buffers, 4), 1);
  EXPECT_EQ(LusterAt(*buffers, 5), 0);
  EXPECT_EQ(LusterAt(*buffers, 7), 3);
  SetLusterAt(*buffers, 63999, 2);
  EXPECT_EQ(LusterAt(*buffers, 63999), 2);
  EXPECT_EQ(buffers->luster[15999], 0b10'00'00'00);
}

TEST(RenderContext, ParamsAtQualityZeroAndNearTen) {
  CameraView view;
  view.hs = 320.0f;
  view.vs = -240.0f;
  const RenderParams zero = MakeRenderParams(view, 0.0f);
  EXPECT_EQ(zero.horizontalScale, 320.0f);
  EXPECT_EQ(zero.verticalScale, -240.0f);
  EXPECT_EQ(zero.growthBase, 0.5f);
  EXPECT_EQ(zero.growthSlope, 0.5f);
  EXPECT_FLOAT_EQ(zero.distanceBias, 0.01f);
  EXPECT_EQ(zero.rasterStep, 1.0f);
  const RenderParams high = MakeRenderParams(view, 9.99f);
  EXPECT_NEAR(high.growthBase, 1.0f, 1e-3f);
  EXPECT_NEAR(high.growthSlope, 0.0f, 1e-3f);
  EXPECT_NEAR(high.distanceBias, 1.01f, 3e-3f);
  EXPECT_NEAR(high.rasterStep, 0.25f, 1e-3f);
  const RenderParams five = MakeRenderParams(view, 5.0f);
  EXPECT_FLOAT_EQ(five.growthBase, 0.5f + 0.5f * std::pow(0.5f, 0.32f));
  EXPECT_FLOAT_EQ(five.distanceBias, std::pow(0.5f, 2.4f) + 0.01f);
}

}  // namespace
}  // namespace quendix
