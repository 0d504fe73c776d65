// Pictures drawn by object parts, checked by what must hold: the pixels a projected polygon
// covers, depth order, placement by the lists, the depth statements and GAPFILL, repeatability.
#include <gtest/gtest.h>

#include <cmath>

#include "interpreter/object_render.h"
#include "interpreter/render_harness.h"
#include "platform/machine.h"
#include "render/depth_buffer.h"
#include "vga/graphics_mode.h"

namespace quendix {
namespace {

class RenderedPictureTest : public RenderTest {
 protected:
  // Renders one part with the action details "QUALITY 0", "COLOR 12" and COMPILE.
  RunOutcome RunPart(const std::string& lines, const std::string& camera = "", const std::string& extra = "") {
    ObjectDocument document = TestDocument({{"PART", lines}}, "QUALITY 0\nCOLOR 12\n" + extra + "COMPILE", camera);
    return Run(document);
  }
  int CountColour(int colour) const {
    int count = 0;
    for (std::uint8_t pixel : TheDisplay().graphics) count += pixel == colour ? 1 : 0;
    return count;
  }
};

struct Rect {
  float x1, y1, x2, y2, z;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x1 << ", " << r.y1 << ")..(" << r.x2 << ", " << r.y2 << ") at z " << r.z;
}

class PolygonCoverageTest : public RenderedPictureTest, public ::testing::WithParamInterface<Rect> {};

// The pixels of a rectangle facing the camera are those whose cell holds a point of its
// projection: columns 160 + floor(sx), rows 100 - ceil(sy), from the scales of the default lens.
TEST_P(PolygonCoverageTest, CoversExactlyTheProjectedRectangle) {
  const Rect r = GetParam();
  char lines[200];
  std::snprintf(lines, sizeof lines, "POLYGON %g, %g, %g : %g, %g, %g : %g, %g, %g : %g, %g, %g", r.x1, r.y1, r.z, r.x2,
                r.y1, r.z, r.x2, r.y2, r.z, r.x1, r.y2, r.z);
  ASSERT_EQ(RunPart(lines).code, -1);
  const auto hs = static_cast<float>(160.0 / std::tan(0.3));
  const auto vs = static_cast<float>(0.8 * 160.0 / std::tan(0.3));
  const int firstColumn = 160 + static_cast<int>(std::floor(hs * r.x1 / r.z));
  const int lastColumn = 160 + static_cast<int>(std::floor(hs * r.x2 / r.z));
  const int firstRow = 100 - static_cast<int>(std::ceil(vs * r.y2 / r.z));
  const int lastRow = 100 - static_cast<int>(std::ceil(vs * r.y1 / r.z));
  int wrong = 0;
  for (int row = 0; row < kScreenHeight; ++row) {
    for (int column = 0; column < kScreenWidth; ++column) {
      const bool inside = column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
      const int offset = row * kScreenWidth + column;
      if ((PixelAt(column, row) == 12) != inside) ++wrong;
      if (inside && std::fabs(buffers->depth[static_cast<std::size_t>(offset)] - r.z) > 1e-5f * r.z) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "columns " << firstColumn << ".." << lastColumn << ", rows " << firstRow << ".." << lastRow;
}

INSTANTIATE_TEST_SUITE_P(Squares, PolygonCoverageTest,
                         ::testing::Values(Rect{-1, -1, 1, 1, 10}, Rect{-0.7f, -0.3f, 2.1f, 1.6f, 8},
                                           Rect{-3.3f, -2.2f, -0.4f, 0.25f, 12.5f}),
                         [](const auto& square) { return "Square" + std::to_string(square.index); });

TEST_F(RenderedPictureTest, ANearerPolygonHidesAFartherOneInEitherOrder) {
  const std::string nearSquare = "COLOR 12\nPOLYGON -1, -1, 10 : 1, -1, 10 : 1, 1, 10 : -1, 1, 10";
  const std::string farSquare = "COLOR 5\nPOLYGON -4, -4, 20 : 4, -4, 20 : 4, 4, 20 : -4, 4, 20";
  for (const std::string& lines : {nearSquare + "\n" + farSquare, farSquare + "\n" + nearSquare}) {
    ASSERT_EQ(RunPart(lines).code, -1);
    EXPECT_EQ(PixelAt(160, 100), 12) << lines;
    EXPECT_EQ(PixelAt(160 + 60, 100), 5) << lines;  // only the far square reaches there
    EXPECT_FLOAT_EQ(buffers->depth[100 * 320 + 160], 10.0f);
  }
}

TEST_F(RenderedPictureTest, TwoCornersMakeOneSegment) {
  ASSERT_EQ(RunPart("POLYGON -1, 0, 10 : 1, 0, 10").code, -1);
  const auto hs = static_cast<float>(160.0 / std::tan(0.3));
  const int first = 160 + static_cast<int>(std::floor(-hs / 10.0f));
  const int last = 160 + static_cast<int>(std::floor(hs / 10.0f));
  EXPECT_EQ(CountColour(12), last - first + 1);
  for (int column = first; column <= last; ++column) EXPECT_EQ(PixelAt(column, 100), 12) << column;
}

TEST_F(RenderedPictureTest, AWirePolygonIsItsOutlineInLusterZero) {
  ASSERT_EQ(RunPart("LUSTER 2\nPOLYGON -1, -1, 10 : 1, -1, 10 : 1, 1, 10 : -1, 1, 10", "", "MODE 1\nWIRE\n").code, -1);
  EXPECT_EQ(PixelAt(160, 100), 0);
  const auto hs = static_cast<float>(160.0 / std::tan(0.3));
  const int left = 160 + static_cast<int>(std::floor(-hs / 10.0f));
  EXPECT_EQ(PixelAt(left, 100), 12);
  EXPECT_EQ(LusterAt(*buffers, static_cast<std::uint16_t>(100 * 320 + left)), 0);
  ASSERT_EQ(RunPart("LUSTER 2\nPOLYGON -1, -1, 10 : 1, -1, 10 : 1, 1, 10 : -1, 1, 10").code, -1);
  EXPECT_EQ(LusterAt(*buffers, static_cast<std::uint16_t>(100 * 320 + 160)), 2);
}

TEST_F(RenderedPictureTest, PlotDrawsOnePixelInFrontOfTheCameraOnly) {
  ASSERT_EQ(RunPart("PLOT 0, 0, 10\nPLOT 0, 0, 0.5\nPLOT 0, 0, -10").code, -1);
  EXPECT_EQ(CountColour(12), 1);
  EXPECT_EQ(PixelAt(160, 100), 12);
  EXPECT_FLOAT_EQ(buffers->depth[100 * 320 + 160], 10.0f);
}

// The part's own list acts last entry first: ROTATE then SHIFT puts the origin at (0, -10, 0),
// SHIFT then ROTATE at (10, 0, 0); the camera stands 50 units back.
TEST_F(RenderedPictureTest, OwnListStatementsNestLikeFrames) {
  const std::string camera = "SHIFT Z, -50";
  ASSERT_EQ(RunPart("ROTATE Z, 90\xF8\nSHIFT X, 10\nPLOT 0, 0, 0", camera).code, -1);
  const int below = 100 - static_cast<int>(std::ceil(view.vs * -10.0f / 50.0f));
  // x is 0 to within the rounding of the turn, which may leave it a hair left of the centre.
  EXPECT_EQ(PixelAt(159, below) + PixelAt(160, below), 12);
  EXPECT_EQ(CountColour(12), 1);
  ASSERT_EQ(RunPart("SHIFT X, 10\nROTATE Z, 90\xF8\nPLOT 0, 0, 0", camera).code, -1);
  const int right = 160 + static_cast<int>(std::floor(view.hs * 10.0f / 50.0f));
  EXPECT_EQ(PixelAt(right, 100), 12);
  EXPECT_EQ(CountColour(12), 1);
}

TEST_F(RenderedPictureTest, TheActionListPlacesEveryCompiledPart) {
  ASSERT_EQ(RunPart("PLOT 0, 0, 0", "", "SHIFT Z, 10\nSHIFT Y, 1\n").code, -1);
  const int row = 100 - static_cast<int>(std::ceil(view.vs / 10.0f));
  EXPECT_EQ(PixelAt(160, row), 12);
}

TEST_F(RenderedPictureTest, DepthStatementsAndConvertReachTheBuffers) {
  ASSERT_EQ(RunPart("DISTANCE 10, 20 = 5\nZBUFFER 10, 20 TO U, V, W\nSET WW = W\nZBUFFER 11, 20 TO U, V, W\n"
                    "SET EMPTY = W\nCONVERT 1, 0, 10 TO A, B\nSET AA = A")
                .code,
            -1);
  EXPECT_EQ(Global("WW"), 5.0f);
  EXPECT_EQ(Global("EMPTY"), kFarDepth);
  EXPECT_FLOAT_EQ(Global("AA"), view.hs / 10.0f);
}

// FOCUS 90° makes hs 160, so a point at depth 160 lands at sx = x.
TEST_F(RenderedPictureTest, GapfillClosesAOnePixelHoleOnly) {
  ASSERT_EQ(RunPart("PLOT -0.5, 0, 160\nPLOT 1.5, 0, 160\nCOLOR 7\nPLOT 30.5, 0, 160\nPLOT 33.5, 0, 160",
                    "FOCUS 90\xF8", "")
                .code,
            -1);
  ASSERT_EQ(PixelAt(160, 100), 0);
  ObjectDocument document =
      TestDocument({{"PART", "PLOT -0.5, 0, 160\nPLOT 1.5, 0, 160\nCOLOR 7\nPLOT 30.5, 0, 160\nPLOT 33.5, 0, 160"}},
                   "QUALITY 0\nCOLOR 12\nCOMPILE\nGAPFILL", "FOCUS 90\xF8");
  ASSERT_EQ(Run(document).code, -1);
  EXPECT_EQ(PixelAt(160, 100), 12);
  EXPECT_EQ(PixelAt(191, 100), 0);
  EXPECT_EQ(PixelAt(192, 100), 0);
}

// L = PIXEL reads the picture the render draws into, not the screen: a render into a picture of
// its own (as quendix-batch makes it) copies the pixel it drew, whatever the screen holds.
TEST_F(RenderedPictureTest, PixelReadsThePictureOfTheRender) {
  ObjectDocument document = TestDocument({{"COPY", "PIXEL 10, 10 = 7\nP = PIXEL 10, 10\nPIXEL 20, 20 = P"}}, "COMPILE");
  SetGraphicsMode(document.chart);
  TheDisplay().graphics.fill(3);
  std::array<std::uint8_t, 320 * 200> picture{};
  ASSERT_TRUE(RenderObjectPasses(document, *config, picture.data()));
  EXPECT_EQ(picture[(199 - 10) * 320 + 10], 7);
  EXPECT_EQ(picture[(199 - 20) * 320 + 20], 7);
  EXPECT_EQ(TheDisplay().graphics[(199 - 20) * 320 + 20], 3);
}

TEST_F(RenderedPictureTest, TwoRendersWithRndAreIdentical) {
  ObjectDocument document = TestDocument(
      {{"DOTS", "FOR I = 1 TO 40\n  COLOR 1 + RND * 200\n  X = RND * 10 - 5\n  Y = RND * 8 - 4\n"
                "  POLYGON X, Y, 12 : X + 1, Y, 12 : X, Y + 1, 12"}},
      "QUALITY 0\nCOMPILE");
  SetGraphicsMode(document.chart);
  ASSERT_TRUE(RenderObjectPasses(document, *config, TheDisplay().graphics.data()));
  const auto first = TheDisplay().graphics;
  TheDisplay().graphics.fill(0);
  ASSERT_TRUE(RenderObjectPasses(document, *config, TheDisplay().graphics.data()));
  EXPECT_EQ(TheDisplay().graphics, first);
  int drawn = 0;
  for (std::uint8_t pixel : first) drawn += pixel != 0 ? 1 : 0;
  EXPECT_GT(drawn, 1000);
}

}  // namespace
}  // namespace quendix
