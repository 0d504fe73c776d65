// The shipped sample animation SPINTOP, compiled as shipped: the top is seen in every frame, it
// moves across the floor and bounces, it turns, and the light on the floor changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "documents/animation_file.h"
#include "compile/animation_compile.h"
#include "compile/animation_harness.h"
#include "interpreter/document_checks.h"
#include "compile/globals_file.h"
#include "platform/dos_files.h"
#include "platform/machine.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

struct FrameLook {
  int top = 0, orange = 0, floor = 0;
  double topColumn = 0, topRow = 0, floorShade = 0;
};

// What a frame shows: the top's orange (group 2) and blue (group 11) faces, the green floor
// (group 6) with its mean shade.
FrameLook Look(const VideoFramePicture& picture) {
  FrameLook look;
  for (int offset = 0; offset < 320 * 200; ++offset) {
    const int group = picture[offset] >> 4;
    if (group == 2 || group == 11) {
      ++look.top;
      look.orange += group == 2;
      look.topColumn += offset % 320;
      look.topRow += offset / 320;
    }
    if (group == 6) {
      ++look.floor;
      look.floorShade += picture[offset] & 15;
    }
  }
  if (look.top > 0) look.topColumn /= look.top, look.topRow /= look.top;
  if (look.floor > 0) look.floorShade /= look.floor;
  return look;
}

class SampleAnimationTest : public ScreenTest {};

TEST_F(SampleAnimationTest, TheTopMovesTurnsAndTheLightChanges) {
  for (const char* name : {"SPINTOP.WNM", "TOP.WBJ", "FLOOR.WBJ"}) {
    fs::copy_file(fs::path(QUENDIX_BINARY_DIR) / "home" / "WORK" / name, HostPath(std::string("WORK/") + name));
  }
  AnimationDocument document = NewAnimationDocument("SPINTOP", *config->colours.colorChart);
  ASSERT_EQ(ReadAnimationDocument("C:\\WORK\\SPINTOP.WNM", document).status, DocumentReadStatus::Complete);
  ASSERT_EQ(CheckAnimationDocument(document, *config).state, 0);
  const AnimationTiming timing = ReadAnimationTiming(document);
  EXPECT_GE(timing.frames, 24);

  ASSERT_TRUE(PrepareAnimationCompile(document));
  const VideoTarget target = DocumentVideoTarget(document);
  const VideoFileState state = InspectVideoFile(*config, target);
  const CompileOutcome outcome =
      CompileAnimationFrames(document, *config, StartCompile(document, *config, target, state, ExistingVideo::kReplace), TheDisplay().graphics.data());
  ASSERT_FALSE(outcome.broken);

  const VideoContents video = ReadVideoContents("C:\\VIDEO\\" + target.fileName);
  ASSERT_EQ(static_cast<int>(video.frames.size()), timing.frames);
  double left = 320, right = 0, high = 200, low = 0, dim = 15, bright = 0, fewOrange = 1, moreOrange = 0;
  for (const VideoFramePicture& frame : video.frames) {
    const FrameLook look = Look(frame);
    ASSERT_GT(look.top, 300);
    ASSERT_GT(look.floor, 10000);
    left = std::min(left, look.topColumn), right = std::max(right, look.topColumn);
    high = std::min(high, look.topRow), low = std::max(low, look.topRow);
    dim = std::min(dim, look.floorShade), bright = std::max(bright, look.floorShade);
    const double share = static_cast<double>(look.orange) / look.top;
    fewOrange = std::min(fewOrange, share), moreOrange = std::max(moreOrange, share);
  }
  EXPECT_GT(right - left, 80);           // it crosses the floor
  EXPECT_GT(low - high, 20);             // and bounces
  EXPECT_GT(moreOrange - fewOrange, 0.1);  // it turns: orange and blue faces take turns
  EXPECT_GT(bright - dim, 1.0);          // the light on the floor changes

  GlobalTable saved;
  ChangeDirectory("C:\\");
  ASSERT_TRUE(ReadGlobalsFile(saved, document.videoName));
  EXPECT_GE(FindGlobal(saved, "HEIGHT"), 0);
  EXPECT_GE(FindGlobal(saved, "SPEED"), 0);
}

}  // namespace
}  // namespace quendix
