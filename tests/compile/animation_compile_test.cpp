// The animation compile on real files: frames and their times, the video file's questions
// answered, the global variables carried over a continued compile, and the breaks.
#include "compile/animation_compile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/error_channel.h"
#include "compile/animation_harness.h"
#include "compile/globals_file.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "video/video_file.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// Counts the frames of a compile in a global and paints it as the background. The 90 degree
// lens puts a point PLOT x + 0.5, 0, 160 at column 160 + x of row 100: the object DOT plots COUNT
// as a pixel's place and colour, and TIME as a pixel's colour at column 60.
constexpr const char* kCountingCamera = "SET FRAMES = 0\nFRAMES = FRAMES + 1\nSCREEN FRAMES\nFOCUS 90\xF8";
const PartText kDotPart{"DOT", "COLOR 200 + COUNT\nPLOT COUNT * 10 + 0.5, 0, 160\nCOLOR 100 + TIME * 2\n"
                               "PLOT -99.5, 0, 160"};

const char* const kVideoPath = "C:\\VIDEO\\WALK.VDO";

int At(const VideoFramePicture& picture, int column, int row) { return picture[row * 320 + column]; }

class AnimationCompileTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteObjectFile(*config, "DOT", {kDotPart});
    WriteObjectFile(*config, "SPOT", {{"SPOT", "COLOR 77\nPLOT 100.5, 0, 160"}});
  }

  AnimationDocument Walk(const TimeDetails& time, std::vector<PartText> objects = {{"DOT", "COMPILE"}}) {
    return TestAnimation("WALK", objects, kCountingCamera, "", time);
  }

  // The compile as the environment runs it after the answer to the questions.
  CompileOutcome Compile(AnimationDocument& document, ExistingVideo answer = ExistingVideo::kReplace,
                         const CompileOptions& options = {}) {
    EXPECT_TRUE(PrepareAnimationCompile(document));
    const VideoTarget target = DocumentVideoTarget(document);
    const VideoFileState state = InspectVideoFile(*config, target);
    const CompileStart start = StartCompile(document, *config, target, state, answer);
    return CompileAnimationFrames(document, *config, start, TheDisplay().graphics.data(), options);
  }

  std::int32_t FileBytes(const char* path) {
    std::int32_t bytes = 0;
    CountVideoFrames(path, bytes);
    return bytes;
  }

  GlobalTable SavedGlobals(const std::string& tag) {
    GlobalTable table;
    ChangeDirectory("C:\\");
    DocumentName name{};
    SetFieldText(name, tag);
    EXPECT_TRUE(ReadGlobalsFile(table, name));
    return table;
  }
};

TEST_F(AnimationCompileTest, ThreeFramesSeeTheirTimeAndCountAndTheChart) {
  AnimationDocument walk = Walk({"0", "0.5", "3"});
  const CompileOutcome outcome = Compile(walk);
  EXPECT_FALSE(outcome.broken);
  EXPECT_EQ(PendingErrorCode(), -1);
  EXPECT_EQ(outcome.frame, 3);

  const VideoContents video = ReadVideoContents(kVideoPath);
  ASSERT_TRUE(video.opened);
  EXPECT_EQ(video.palette, walk.chart);
  ASSERT_EQ(video.frames.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(video.full[k]);
    EXPECT_EQ(At(video.frames[k], 0, 0), k + 1);                 // the global went on frame to frame
    EXPECT_EQ(At(video.frames[k], 160 + 10 * k, 100), 200 + k);    // COUNT 0, 1, 2
    EXPECT_EQ(At(video.frames[k], 60, 100), 100 + k);            // TIME 0, 0.5, 1 doubled
  }
  EXPECT_EQ(outcome.bytes, FileBytes(kVideoPath));
  EXPECT_EQ(ReadHostFile("VIDEO/WALK.VDO").size(), 784u + 3 * 16 + outcome.bytes);

  const GlobalTable saved = SavedGlobals("WALK");  // as it was after the last frame
  EXPECT_EQ(saved.count, 2);
  EXPECT_EQ(saved.time, 1.0f);
  EXPECT_EQ(saved.inc, 0.5f);
  EXPECT_EQ(saved.values[FindGlobal(saved, "FRAMES")], 3.0f);
}

// No frames to compile: the report is of the frames already there, which stay as they were.
TEST_F(AnimationCompileTest, ZeroFramesCompileNothing) {
  AnimationDocument walk = Walk({"0", "1", "2"});
  Compile(walk);
  const std::string before = ReadHostFile("VIDEO/WALK.VDO");
  for (const char* frames : {"0", "none", "-3"}) {
    SCOPED_TRACE(frames);
    SetFieldText(walk.frameCount, frames);
    const CompileOutcome outcome = Compile(walk, ExistingVideo::kContinue);
    EXPECT_FALSE(outcome.broken);
    EXPECT_EQ(outcome.bytes, FileBytes(kVideoPath));
    EXPECT_EQ(ReadHostFile("VIDEO/WALK.VDO"), before);
  }
}

TEST_F(AnimationCompileTest, ContinuingFromFiveToEightReadsTheGlobalsBack) {
  AnimationDocument walk = Walk({"1", "0.5", "5"});
  Compile(walk);
  const ColorChart recorded = walk.chart;
  walk.chart.fill(7);  // the continued frames take the palette the file records
  SetFieldText(walk.frameCount, "8");
  const CompileOutcome outcome = Compile(walk, ExistingVideo::kContinue);
  EXPECT_FALSE(outcome.broken);
  EXPECT_EQ(walk.chart, recorded);

  const VideoContents video = ReadVideoContents(kVideoPath);
  ASSERT_EQ(video.frames.size(), 8u);
  for (int k = 5; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(At(video.frames[k], 0, 0), k + 1);
    EXPECT_EQ(At(video.frames[k], 160 + 10 * k, 100), 200 + k);
    EXPECT_EQ(At(video.frames[k], 60, 100), 100 + 2 + k);  // TIME = 1 + k * 0.5, doubled
  }
  EXPECT_EQ(outcome.bytes, FileBytes(kVideoPath));
  EXPECT_EQ(SavedGlobals("WALK").values[0], 8.0f);
}

// "N" to both questions: the frames stay and a whole new run follows them.
TEST_F(AnimationCompileTest, AppendingAddsANewRunAfterTheFrames) {
  AnimationDocument walk = Walk({"0", "1", "2"});
  Compile(walk);
  const std::int32_t firstRun = FileBytes(kVideoPath);
  const CompileOutcome outcome = Compile(walk, ExistingVideo::kAppend);
  const VideoContents video = ReadVideoContents(kVideoPath);
  ASSERT_EQ(video.frames.size(), 4u);
  EXPECT_EQ(video.frames[2], video.frames[0]);
  EXPECT_EQ(video.frames[3], video.frames[1]);
  EXPECT_EQ(outcome.bytes, FileBytes(kVideoPath) - firstRun);  // the new run's frames alone
}

TEST_F(AnimationCompileTest, ReplacingDeletesTheOldFrames) {
  AnimationDocument walk = Walk({"0", "1", "3"});
  Compile(walk);
  SetFieldText(walk.frameCount, "1");
  Compile(walk, ExistingVideo::kReplace);
  EXPECT_EQ(ReadVideoContents(kVideoPath).frames.size(), 1u);
}

TEST_F(AnimationCompileTest, AnEmptyVideoNameCompilesIntoNameless) {
  AnimationDocument walk = Walk({"0", "1", "1"});
  SetFieldText(walk.videoName, "");
  EXPECT_EQ(DocumentVideoTarget(walk).fileName, "NAMELESS.VDO");
  Compile(walk);
  EXPECT_EQ(ReadVideoContents("C:\\VIDEO\\NAMELESS.VDO").frames.size(), 1u);
  SavedGlobals("");
}

TEST_F(AnimationCompileTest, AMissingObjectFileBreaksTheFirstFrame) {
  AnimationDocument walk = Walk({"0", "1", "3"}, {{"DOT", "COMPILE"}, {"GONE", "COMPILE"}});
  const CompileOutcome outcome = Compile(walk);
  EXPECT_TRUE(outcome.broken);
  EXPECT_EQ(PendingErrorCode(), kErrorFileNotFound);
  EXPECT_EQ(outcome.frame, 1);
  EXPECT_EQ(outcome.objectName, "GONE");
  EXPECT_FALSE(HostFileExists("VIDEO/WALK.VDO"));  // the broken frame is not appended
}

TEST_F(AnimationCompileTest, TheEndMarkerEndsTheObjects) {
  const std::string marker(3, '\xC4');
  AnimationDocument walk =
      Walk({"0", "1", "1"}, {{"DOT", "COMPILE"}, {"SPOT", "COMPILE"}, {marker, ""}, {"GONE", "COMPILE"}});
  const CompileOutcome outcome = Compile(walk);
  EXPECT_FALSE(outcome.broken);
  const VideoContents video = ReadVideoContents(kVideoPath);
  ASSERT_EQ(video.frames.size(), 1u);
  EXPECT_EQ(At(video.frames[0], 160, 100), 200);
  EXPECT_EQ(At(video.frames[0], 260, 100), 77);
}

// Two objects naming the same file draw it twice, each with its own placement and colour.
TEST_F(AnimationCompileTest, AnObjectFileServesEveryObjectThatNamesIt) {
  WriteObjectFile(*config, "MARK", {{"MARK", "COLOR 150 + SHIFTED\nPLOT SHIFTED - 59.5, 0, 160"}});
  AnimationDocument walk =
      Walk({"0", "1", "1"}, {{"MARK", "SET SHIFTED = 0\nCOMPILE"}, {"MARK", "SHIFTED = 5\nCOMPILE"}});
  EXPECT_FALSE(Compile(walk).broken);
  const VideoContents video = ReadVideoContents(kVideoPath);
  ASSERT_EQ(video.frames.size(), 1u);
  EXPECT_EQ(At(video.frames[0], 100, 100), 150);
  EXPECT_EQ(At(video.frames[0], 105, 100), 155);
}

// The object a break names: the one running, the first for the camera, the last run for the light.
TEST_F(AnimationCompileTest, TheBreakNamesTheObjectThatWasRunning) {
  struct Case {
    const char* what;
    std::string camera, secondAction, light;
    int code;
    std::string object;
  };
  const Case cases[] = {
      {"camera", "FOCUS 0", "COMPILE", "", kErrorScript, "DOT"},
      {"second object", "FOCUS 90\xF8", "COLOR 300", "", kErrorScript, "SPOT"},
      {"light", "FOCUS 90\xF8", "COMPILE", "INTENSITY -1\nAMBIENCE 1", kErrorScript, "SPOT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    AnimationDocument walk = TestAnimation("WALK", {{"DOT", "LUSTER 1\nCOMPILE"}, {"SPOT", c.secondAction}},
                                           c.camera, c.light, {"0", "1", "2"});
    const CompileOutcome outcome = Compile(walk);
    EXPECT_TRUE(outcome.broken);
    EXPECT_EQ(PendingErrorCode(), c.code);
    EXPECT_EQ(outcome.frame, 1);
    EXPECT_EQ(outcome.objectName, c.object);
  }
}

// A break in the third frame: the file keeps two complete frames and the globals of the second.
TEST_F(AnimationCompileTest, ABrokenFrameIsNotAppended) {
  AnimationDocument walk = TestAnimation("WALK", {{"DOT", "COMPILE"}}, std::string(kCountingCamera) +
                                         "\nFOCUS 1 / (2 - COUNT)", "", {"0", "1", "5"});
  const CompileOutcome outcome = Compile(walk);
  EXPECT_TRUE(outcome.broken);
  EXPECT_EQ(PendingErrorCode(), kErrorScriptMath);
  EXPECT_EQ(outcome.frame, 3);
  EXPECT_EQ(ReadVideoContents(kVideoPath).frames.size(), 2u);
  ResetConsole();
  EXPECT_EQ(SavedGlobals("WALK").count, 1);
}

// A key that arrives once a frame is in the file still finds the table of that frame saved.
TEST_F(AnimationCompileTest, TheGlobalsMatchTheFramesWhenAKeyComes) {
  AnimationDocument walk = Walk({"0", "1", "20"});
  TypeKeyWhen([this] { return HostFileExists("VIDEO/WALK.VDO"); });
  const CompileOutcome outcome = Compile(walk);
  EXPECT_TRUE(outcome.broken);
  const std::size_t frames = ReadVideoContents(kVideoPath).frames.size();
  ASSERT_GE(frames, 1u);
  EXPECT_LT(frames, 20u);
  ResetConsole();
  const GlobalTable saved = SavedGlobals("WALK");
  EXPECT_EQ(saved.count, static_cast<int>(frames) - 1);
  EXPECT_EQ(saved.values[0], static_cast<float>(frames));
}

// A file cut inside its last frame: the state says so, no code is left, and only a new compile goes.
TEST_F(AnimationCompileTest, ADamagedVideoFileIsSeenAndCanBeReplaced) {
  AnimationDocument walk = Walk({"0", "1", "2"});
  Compile(walk);
  const std::string whole = ReadHostFile("VIDEO/WALK.VDO");
  WriteHostFile("VIDEO/WALK.VDO", whole.substr(0, whole.size() - 3));
  const VideoFileState state = InspectVideoFile(*config, DocumentVideoTarget(walk));
  EXPECT_TRUE(state.damaged);
  EXPECT_EQ(state.frames, 1);
  EXPECT_EQ(PendingErrorCode(), -1);
  EXPECT_FALSE(Compile(walk, ExistingVideo::kReplace).broken);
  EXPECT_EQ(ReadHostFile("VIDEO/WALK.VDO"), whole);
}

// A file with a header and no frames (a first frame that never got written) is no video to keep:
// whatever the answer, the frames go into a new file whose palette is the document's chart.
TEST_F(AnimationCompileTest, AVideoFileWithoutFramesIsWrittenAnew) {
  const std::string header = std::string("\x02\x00", 2) + std::string(14, '\0') + std::string(768, '\x07');
  for (ExistingVideo answer : {ExistingVideo::kReplace, ExistingVideo::kContinue, ExistingVideo::kAppend}) {
    SCOPED_TRACE(static_cast<int>(answer));
    WriteHostFile("VIDEO/WALK.VDO", header);
    AnimationDocument walk = Walk({"0", "1", "2"});
    const ColorChart drawnWith = walk.chart;
    const CompileOutcome outcome = Compile(walk, answer);
    EXPECT_FALSE(outcome.broken);
    const VideoContents video = ReadVideoContents(kVideoPath);
    EXPECT_EQ(video.frames.size(), 2u);
    EXPECT_EQ(video.palette, drawnWith);
    EXPECT_EQ(outcome.bytes, FileBytes(kVideoPath));
  }
}

// When quendix.var cannot be written the frames are still kept, and the outcome says so.
TEST_F(AnimationCompileTest, GlobalsThatCannotBeSavedAreReported) {
  std::filesystem::create_directory(HostPath("QUENDIX.VAR"));
  AnimationDocument walk = Walk({"0", "1", "3"});
  const CompileOutcome outcome = Compile(walk);
  EXPECT_FALSE(outcome.broken);
  EXPECT_FALSE(outcome.globalsKept);
  EXPECT_EQ(ReadVideoContents(kVideoPath).frames.size(), 3u);
}

// Stopped after two frames and continued, the video is the one an uninterrupted compile makes.
TEST_F(AnimationCompileTest, AStopRequestEndsAfterACompleteFrame) {
  AnimationDocument walk = Walk({"0", "0.25", "5"});
  int kept = 0;
  CompileOptions options;
  options.progress = [&](const CompileProgress& progress) { kept = progress.framesDone; };
  options.stopRequested = [&] { return kept == 2; };
  const CompileOutcome stopped = Compile(walk, ExistingVideo::kReplace, options);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_FALSE(stopped.broken);
  EXPECT_EQ(stopped.frame, 2);
  EXPECT_EQ(ReadVideoContents(kVideoPath).frames.size(), 2u);
  EXPECT_FALSE(Compile(walk, ExistingVideo::kContinue).broken);

  AnimationDocument whole = Walk({"0", "0.25", "5"});
  SetFieldText(whole.videoName, "WHOLE");
  Compile(whole);
  const VideoContents continued = ReadVideoContents(kVideoPath);
  const VideoContents uninterrupted = ReadVideoContents("C:\\VIDEO\\WHOLE.VDO");
  ASSERT_EQ(continued.frames.size(), 5u);
  EXPECT_EQ(continued.frames, uninterrupted.frames);
}

// Compiling another animation into another video takes the file over; continuing the first then
// cannot go on, and the break comes before its first frame.
TEST_F(AnimationCompileTest, AnotherVideosGlobalsCannotBeContinued) {
  AnimationDocument walk = Walk({"0", "1", "2"});
  Compile(walk);
  AnimationDocument run = Walk({"0", "1", "1"});
  SetFieldText(run.videoName, "RUN");
  Compile(run);
  SetFieldText(walk.frameCount, "4");
  const CompileOutcome outcome = Compile(walk, ExistingVideo::kContinue);
  EXPECT_TRUE(outcome.broken);
  EXPECT_EQ(PendingErrorCode(), kErrorCannotContinue);
  EXPECT_EQ(outcome.frame, 2);
  EXPECT_EQ(outcome.objectName, "DOT");
  EXPECT_EQ(ReadVideoContents(kVideoPath).frames.size(), 2u);
}

// Two animations compiling into one video name share the tag: one continues the other's globals.
TEST_F(AnimationCompileTest, AnimationsSharingAVideoShareTheirGlobals) {
  AnimationDocument walk = Walk({"0", "1", "3"});
  Compile(walk);
  AnimationDocument other = TestAnimation("WALK", {{"SPOT", "COMPILE"}}, "SET FRAMES = 50\nSCREEN FRAMES", "",
                                          {"0", "1", "4"});
  EXPECT_FALSE(Compile(other, ExistingVideo::kContinue).broken);
  const VideoContents video = ReadVideoContents(kVideoPath);
  ASSERT_EQ(video.frames.size(), 4u);
  EXPECT_EQ(At(video.frames[3], 0, 0), 3);  // FRAMES came from the first animation
}

}  // namespace
}  // namespace quendix
