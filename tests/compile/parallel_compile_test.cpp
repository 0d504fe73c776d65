// The parallel compile when its workers fail it: workers that cannot start, end at once, or say
// something that is no frame leave every frame to the compile itself, and the video, quendix.var,
// a break and a stop request are exactly those of the compile one frame after another. (Real
// workers, quendix-batch itself, are exercised by tests/compile_parallel_batch.sh.)
#include "compile/parallel_compile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error_channel.h"
#include "compile/animation_harness.h"
#include "compile/frame_messages.h"
#include "platform/console.h"
#include "video/frame_record.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// The bytes of both files a compile leaves behind, held in memory because the next compile in the
// same test overwrites them on the drive.
struct Files {
  std::string video;
  std::string globals;
};

class ParallelCompileTest : public RenderTest {
 protected:
  // Color and place both follow COUNT, so the frames differ from each other and one that is
  // missing, repeated or out of order changes the bytes of the video.
  void SetUp() override {
    RenderTest::SetUp();
    WriteObjectFile(*config, "DOT", {{"DOT", "COLOR 200 + COUNT\nPLOT COUNT * 10 + 0.5, 0, 160"}});
  }

  AnimationDocument Dots(const std::string& camera = "FOCUS 90\xF8", const char* frames = "6") {
    return TestAnimation("WALK", {{"DOT", "COMPILE"}}, camera, "", {"0", "0.5", frames});
  }

  // Prepares the document before its video target is worked out and inspected. The tests call it
  // again before each run, and the default answer replaces the video the last run left.
  // EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function that has a result.
  CompileStart Start(AnimationDocument& document, ExistingVideo answer = ExistingVideo::kReplace) {
    EXPECT_TRUE(PrepareAnimationCompile(document));
    const VideoTarget target = DocumentVideoTarget(document);
    return StartCompile(document, *config, target, InspectVideoFile(*config, target), answer);
  }

  Files Kept() { return {ReadHostFile("VIDEO/WALK.VDO"), ReadHostFile("QUENDIX.VAR")}; }

  // Workers that run program with arguments in place of quendix-batch.
  static FrameWorkers Standing(std::vector<std::string> program, int count = 3) {
    // The program is captured by value, since the launcher is called long after the argument of
    // Standing is gone.
    return FrameWorkers{count, [program] { return StartChildProcess(program); }};
  }
};

TEST_F(ParallelCompileTest, WorkersThatFailLeaveEveryFrameToTheCompile) {
  AnimationDocument document = Dots();
  CompileStart start = Start(document);
  // The compile in order runs first and its files are the measure for each case below.
  ASSERT_FALSE(CompileAnimationFrames(document, *config, start, TheDisplay().graphics.data()).broken);
  const Files inOrder = Kept();

  // The column started is the number of processes that come up. The shell workers wait for one
  // byte before they fail, so they are lost after the compile has begun to send, not before.
  const struct {
    const char* what;
    FrameWorkers workers;
    int started;
  } cases[] = {
      {"none can start", FrameWorkers{3, [] { return ChildProcessHandle(); }}, 0},
      {"they end once they have read a byte", Standing({"/bin/sh", "-c", "head -c 1 >/dev/null"}), 3},
      {"they say no frame", Standing({"/bin/sh", "-c", "head -c 1 >/dev/null; head -c 64 /dev/zero"}), 3},
      {"they echo the start", Standing({"/bin/cat"}), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start = Start(document);
    ParallelReport report;
    const CompileOutcome outcome = CompileFramesInParallel(document, *config, start, TheDisplay().graphics.data(), {}, c.workers, report);
    EXPECT_FALSE(outcome.broken);
    EXPECT_EQ(outcome.frame, 6);
    EXPECT_EQ(report.workers, c.started);
    // A worker that never started is not counted as lost, so the first case expects 0 for both
    // numbers.
    EXPECT_EQ(report.workersLost, c.started);
    EXPECT_EQ(report.framesRenderedHere, 6);
    const Files kept = Kept();
    EXPECT_EQ(kept.video, inOrder.video);
    EXPECT_EQ(kept.globals, inOrder.globals);
  }
}

// A worker whose frame message is whole but whose picture is not one: its data would go into the
// video as it came, and no player could show that frame. The compile renders its frames itself.
TEST_F(ParallelCompileTest, AFrameThatIsNoWholePictureIsRenderedHere) {
  AnimationDocument document = Dots();
  CompileStart start = Start(document);
  ASSERT_FALSE(CompileAnimationFrames(document, *config, start, TheDisplay().graphics.data()).broken);
  const Files inOrder = Kept();
  // The screen still shows the last frame of the compile above, which gives a genuine picture to
  // spoil.
  FrameRecordHandle screen = CaptureRect(TheDisplay().graphics.data(), 0, 0, 320, 200);
  ASSERT_TRUE(screen);
  ASSERT_GT(screen->data.size(), 1u);
  // One byte less than a whole picture. The size check above keeps this from being empty, which
  // would only repeat the first case.
  const std::vector<std::uint8_t> cut(screen->data.begin(), screen->data.end() - 1);
  // Its rows are sound but cover 160 by 100 pixels. A frame message carries no size, so this has
  // to be noticed from the data itself.
  FrameRecordHandle corner = CaptureRect(TheDisplay().graphics.data(), 0, 0, 160, 100);
  ASSERT_TRUE(corner);

  const struct {
    const char* what;
    std::vector<std::uint8_t> data;
  } cases[] = {
      {"no data", {}},
      {"bytes that are no rows", {1, 2, 3, 4, 5}},
      {"its last row cut short", cut},
      {"a corner of the screen", corner->data},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string stream;
    for (int frame = 0; frame < 6; ++frame) {
      // Number, flag and framing are right for frames 0 to 5, which leaves the picture data as the
      // only reason to refuse the message.
      const MessageBytes message = EncodeFrameDone({frame, true, c.data});
      stream.append(message.begin(), message.end());
    }
    WriteHostFile("FRAMES.BIN", stream);
    start = Start(document);
    ParallelReport report;
    // The shell receives the path as $0 and sends the prepared stream. It then goes on reading its
    // input, so the worker neither ends nor stops taking jobs, and its loss can only come from the
    // pictures.
    const CompileOutcome outcome = CompileFramesInParallel(
        document, *config, start, TheDisplay().graphics.data(), {}, Standing({"/bin/sh", "-c", "cat \"$0\"; exec cat >/dev/null", HostPath("FRAMES.BIN")}, 1),
        report);
    EXPECT_FALSE(outcome.broken);
    EXPECT_EQ(outcome.frame, 6);
    EXPECT_EQ(report.workersLost, 1);
    EXPECT_EQ(report.framesRenderedHere, 6);
    EXPECT_TRUE(Kept().video == inOrder.video);
    EXPECT_TRUE(Kept().globals == inOrder.globals);
  }
}

TEST_F(ParallelCompileTest, ABreakIsTheOneOfTheCompileInOrder) {
  // The divisor is zero in the frame where COUNT is 3, so the compile breaks partway, with earlier
  // frames already kept.
  AnimationDocument document = Dots("FOCUS 1 / (3 - COUNT)");
  CompileStart start = Start(document);
  const CompileOutcome inOrder = CompileAnimationFrames(document, *config, start, TheDisplay().graphics.data());
  // Taken before the second run, so that the code compared below is one the parallel compile
  // raised itself.
  const int code = TakePendingError();
  const Files keptInOrder = Kept();
  ASSERT_TRUE(inOrder.broken);

  start = Start(document);
  ParallelReport report;
  const CompileOutcome outcome =
      CompileFramesInParallel(document, *config, start, TheDisplay().graphics.data(), {}, Standing({"/bin/true"}), report);
  EXPECT_TRUE(outcome.broken);
  EXPECT_EQ(TakePendingError(), code);
  EXPECT_EQ(outcome.frame, inOrder.frame);
  EXPECT_EQ(outcome.objectName, inOrder.objectName);
  EXPECT_EQ(Kept().video, keptInOrder.video);
  EXPECT_EQ(Kept().globals, keptInOrder.globals);
}

TEST_F(ParallelCompileTest, AStopRequestKeepsTheFramesCompleteByThen) {
  AnimationDocument document = Dots();
  int kept = 0;
  CompileOptions options;
  // Progress and stop request work together through kept: once two frames are reported done, the
  // next question is answered with a stop. Both lambdas refer to locals, which outlive the calls
  // that use them.
  options.progress = [&](const CompileProgress& progress) { kept = progress.framesDone; };
  options.stopRequested = [&] { return kept == 2; };
  CompileStart start = Start(document);
  ParallelReport report;
  const CompileOutcome stopped =
      CompileFramesInParallel(document, *config, start, TheDisplay().graphics.data(), options, Standing({"/bin/true"}), report);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_FALSE(stopped.broken);
  EXPECT_EQ(stopped.frame, 2);
  EXPECT_EQ(ReadVideoContents("C:\\VIDEO\\WALK.VDO").frames.size(), 2u);

  // Goes on from the two frames kept, without options and so without a stop. The finished files
  // must equal those of a compile that was never interrupted.
  start = Start(document, ExistingVideo::kContinue);
  EXPECT_FALSE(CompileFramesInParallel(document, *config, start, TheDisplay().graphics.data(), {}, Standing({"/bin/true"}), report).broken);
  // Saved before the next start, which replaces the video with the one compiled in order.
  const Files continued = Kept();
  start = Start(document);
  CompileAnimationFrames(document, *config, start, TheDisplay().graphics.data());
  EXPECT_EQ(continued.video, Kept().video);
  EXPECT_EQ(continued.globals, Kept().globals);
}

}  // namespace
}  // namespace quendix
