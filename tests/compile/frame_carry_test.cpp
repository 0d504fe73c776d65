// Frames rendered apart from the frame before them: a sphere that begins outside the view is
// sampled from wherever the frame before plotted last, so its pictures differ with that position;
// the position found by going back gives exactly the frames of one compile in order.
#include "compile/frame_carry.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/error_channel.h"
#include "compile/animation_harness.h"
#include "interpreter/picture_passes.h"
#include "platform/machine.h"

namespace quendix {
namespace {

using Picture = std::array<std::uint8_t, 64000>;

// The ball's first rows lie left of the view, so its first plotted sample measures from the
// position it found; the dot, drawn after it, plots a position of its own.
constexpr const char* kBallAction = "MODE 0\nCOLOR 167\nPOSITION -2.6 + TIME * 0.3, 1.9, 5\nCOMPILE";
constexpr const char* kDotAction = "COLOR 77\nCOMPILE";
constexpr int kFrames = 4;

class FrameCarryTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteObjectFile(*config, "BALL", {{"BALL", "SPHERE A, B AT 0, 0, 0 SIZE 1"}});
    WriteObjectFile(*config, "DOT", {{"DOT", "PLOT 0.5, 0, 160"}});
    records = AllocateRenderRecords();
    records.globals->inc = 0.1f;
  }

  AnimationDocument Animation(bool dotAfterBall) {
    std::vector<PartText> objects{{"BALL", kBallAction}};
    if (dotAfterBall) objects.push_back({"DOT", kDotAction});
    return TestAnimation("RUN", objects, "FOCUS 40\xF8", "", {"0", "0.1", std::to_string(kFrames)});
  }

  FrameSeries Series(AnimationDocument& document) {
    return FrameSeries{document, ReadAnimationTiming(document), true, 0, LastPlotted{}};
  }

  RenderRun Run() { return RenderRun{*config, *records.globals, *records.view, *records.buffers}; }

  // The frames one after another from the origin, as one compile renders them.
  void RenderInOrder(FrameSeries& series) {
    RenderRun run = Run();
    LastPlotted position = series.originPosition;
    int partIndex = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      FrameCarry carry;
      ASSERT_TRUE(RenderCarriedFrame(series, frame, run, partIndex, position, true, carry));
      carries.push_back(carry);
      pictures.push_back(Picture{});
      std::copy_n(TheDisplay().graphics.begin(), 64000, pictures.back().begin());
      position = carry.outgoing;
    }
  }

  Picture Rendered(FrameSeries& series, int frame, LastPlotted from) {
    RenderRun run = Run();
    int partIndex = 0;
    FrameCarry carry;
    EXPECT_TRUE(RenderCarriedFrame(series, frame, run, partIndex, from, true, carry));
    Picture picture{};
    std::copy_n(TheDisplay().graphics.begin(), 64000, picture.begin());
    return picture;
  }

  RenderRecords records;
  std::vector<FrameCarry> carries;
  std::vector<Picture> pictures;
};

TEST_F(FrameCarryTest, TheBallsPicturesDependOnThePositionTheFrameFound) {
  AnimationDocument document = Animation(false);
  FrameSeries series = Series(document);
  RenderInOrder(series);
  for (int frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(carries[frame].usedIncoming);
    EXPECT_TRUE(carries[frame].outgoingInherited);  // the ball alone: everything follows from it
  }
  EXPECT_NE(Rendered(series, 3, LastPlotted{}), pictures[3]);  // from the wrong position: other pixels
}

TEST_F(FrameCarryTest, GoingBackToTheOriginFindsThePositionOfTheCompileInOrder) {
  AnimationDocument document = Animation(false);
  FrameSeries series = Series(document);
  RenderInOrder(series);
  RenderRun run = Run();
  EXPECT_FALSE(FindStartingPosition(series, 3, run, 2));  // every frame inherits: the origin is 3 back
  EXPECT_EQ(PendingErrorCode(), -1);
  const std::optional<LastPlotted> found = FindStartingPosition(series, 3, run, 3);
  ASSERT_TRUE(found);
  EXPECT_TRUE(SamePosition(*found, carries[2].outgoing));
  EXPECT_EQ(Rendered(series, 3, *found), pictures[3]);
  EXPECT_TRUE(SamePosition(*FindStartingPosition(series, 0, run, 1), LastPlotted{}));  // the origin's own
}

// The dot is plotted after the ball by an object whose sampling starts afresh: the position a
// frame leaves is its own, so one frame back is enough.
TEST_F(FrameCarryTest, AFrameThatLeavesAPositionOfItsOwnEndsTheSearch) {
  AnimationDocument document = Animation(true);
  FrameSeries series = Series(document);
  RenderInOrder(series);
  EXPECT_TRUE(carries[2].usedIncoming);
  EXPECT_FALSE(carries[2].outgoingInherited);
  RenderRun run = Run();
  const std::optional<LastPlotted> found = FindStartingPosition(series, 3, run, 1);
  ASSERT_TRUE(found);
  EXPECT_TRUE(SamePosition(*found, carries[2].outgoing));
  EXPECT_EQ(Rendered(series, 3, *found), pictures[3]);
}

// A continued compile or a range that begins at frame 3 begins where the compile in order was.
TEST_F(FrameCarryTest, ACompileThatBeginsLaterFindsItsPosition) {
  AnimationDocument document = Animation(false);
  FrameSeries series = Series(document);
  RenderInOrder(series);
  CompileStart start;
  start.timing = series.timing;
  start.firstFrame = 3;
  start.endFrame = kFrames;
  TheLastPlotted() = LastPlotted{};
  PlaceStartingPosition(document, *config, start, FrameIndependence{});
  EXPECT_TRUE(SamePosition(TheLastPlotted(), carries[2].outgoing));

  FrameIndependence dependent;
  dependent.independent = false;
  TheLastPlotted() = LastPlotted{7.0f, 7.0f};
  PlaceStartingPosition(document, *config, start, dependent);  // not for frames that depend on more
  EXPECT_EQ(TheLastPlotted().sx, 7.0f);
}

}  // namespace
}  // namespace quendix
