// Running out of memory in an animation compile: no memory for the frame's records, or for an
// object loaded for a frame, breaks the compile with "Out of memory" and appends nothing.
#include <gtest/gtest.h>

#include "allocation_failure/failing_allocation.h"
#include "core/error_channel.h"
#include "editor/animation_compile_screen.h"
#include "compile/animation_compile.h"
#include "compile/animation_harness.h"
#include "frontends/headless/headless_frontend.h"
#include "render/render_context.h"
#include "textui/text_page.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// Compiles a three-frame animation with one object while a single allocation, picked by its exact
// size, is refused. The fixture writes the object file and notes the message boxes seen at each
// wait for a key. One test goes through the whole compile screen and reads those boxes; the other
// calls the compile's steps itself and reads the outcome. The refusal is armed last, so that no
// allocation of the preparations can use it up.
class AnimationMemoryTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteObjectFile(*config, "DOT", {{"DOT", "COLOR 9\nPLOT 0.5, 0, 160"}});
    ObserveEachWait([this] {
      // A box is noted once for every wait during which it stands, in either of the two colours,
      // so the list also tells how many keys were awaited.
      for (std::uint8_t attribute : {0x4E, 0x6E}) {
        if (AttrAt(72, 41) == attribute) boxes.push_back(RowText(41, 40, 73));
      }
    });
  }
  void TearDown() override {
    // Comes first, so that a refusal no allocation has used up cannot strike in the base class's
    // teardown.
    StopFailingAllocations();
    RenderTest::TearDown();
  }
  // The boxes' texts without the blanks in front.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const std::string& box : boxes) texts.push_back(box.substr(box.find_first_not_of(' ')));
    return texts;
  }
  std::vector<std::string> boxes;
};

TEST_F(AnimationMemoryTest, NoMemoryForTheRecordsBreaksBeforeTheFirstFrame) {
  OpenPage(1);
  AnimationDocument walk = TestAnimation("WALK", {{"DOT", "COMPILE"}}, "FOCUS 90\xF8", "", {"0", "1", "2"});
  // One key for each of the three boxes expected; the check for pending events at the end shows
  // that all were taken.
  HeadlessType("abc");
  FailAllocationOfSize(sizeof(RenderBuffers));
  CompileAnimation(walk, *config);
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Break in frame 0", "Break in object DOT", "Out of memory"}));
  EXPECT_FALSE(HostFileExists("VIDEO/WALK.VDO"));
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
}

TEST_F(AnimationMemoryTest, NoMemoryForALoadedObjectBreaksItsFrame) {
  AnimationDocument walk = TestAnimation("WALK", {{"DOT", "COMPILE"}}, "FOCUS 90\xF8", "", {"0", "1", "2"});
  ASSERT_TRUE(PrepareAnimationCompile(walk));
  const VideoTarget target = DocumentVideoTarget(walk);
  const CompileStart start = StartCompile(walk, *config, target, InspectVideoFile(*config, target),
                                          ExistingVideo::kReplace);
  FailAllocationOfSize(sizeof(ObjectDocument));
  const CompileOutcome outcome = CompileAnimationFrames(walk, *config, start, TheDisplay().graphics.data());
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_TRUE(outcome.broken);
  EXPECT_EQ(outcome.frame, 1);
  EXPECT_EQ(outcome.objectName, "DOT");
  // No screen has reported the error on this path, so it is still pending and can be taken here.
  EXPECT_EQ(TakePendingError(), kErrorOutOfMemory);
  EXPECT_FALSE(HostFileExists("VIDEO/WALK.VDO"));
}

}  // namespace
}  // namespace quendix
