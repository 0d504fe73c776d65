// Playback timing on a headless machine whose clock the test moves: frame rates, wrapping, keys.
#include "video/playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/error_channel.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/interval_timer.h"
#include "platform/machine.h"
#include "vga/graphics_mode.h"

namespace quendix {
namespace {

TEST(PlaybackTiming, SpeedTable) {
  struct Case {
    int speed;
    int ticksPerFrame;
    std::uint32_t divisor;
  };
  const Case cases[] = {{1, 21, 56666}, {2, 11, 54090}, {3, 7, 56666}, {4, 6, 49583}, {5, 5, 47600},
                        {6, 4, 49583},  {7, 3, 56666},  {8, 3, 49583}, {9, 3, 44074}, {10, 2, 59500},
                        {25, 2, 23800}, {99, 2, 6010}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    PlaybackTiming timing = PlaybackTimingOfSpeed(c.speed);
    EXPECT_TRUE(timing.timed);
    EXPECT_EQ(timing.ticksPerFrame, c.ticksPerFrame);
    EXPECT_EQ(timing.divisor, c.divisor);
    // The timer's own clock runs a little faster than the one the table is computed with.
    EXPECT_NEAR(PlaybackFrameRate(timing), c.speed, c.speed * 0.004);
  }
  EXPECT_FALSE(PlaybackTimingOfSpeed(0).timed);
  EXPECT_FALSE(PlaybackTimingOfSpeed(-5).timed);
  EXPECT_EQ(PlaybackTimingOfSpeed(99999999).divisor, 1u);  // never 0, which the timer takes as its slowest rate
}

// A batch of frames that each fill the screen with one colour: frame n shows colour n + 1.
class PlaybackStateTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetGraphicsMode(*config->colours.colorChart);
    OverrideMonotonicTime([this] { return now_us; });
  }
  void MakeBatch(int frames) {
    batch = std::make_unique<FrameBatch>();
    for (int n = 0; n < frames; ++n) {
      ClearGraphicsScreen(n + 1);
      batch->frames[n] = CaptureRect(TheDisplay().graphics.data(), 0, 0, kScreenWidth, kScreenHeight);
    }
    batch->count = static_cast<std::int16_t>(frames);
    ClearGraphicsScreen(0);
    ThePlaybackState() = PlaybackState{.batch = batch.get(), .picture = TheDisplay().graphics.data()};
  }
  int ShownColour() const { return TheDisplay().graphics[32000]; }
  // Lets simulated time pass: each wait for input moves the clock on by step_ms, and the
  // waits are filled with Ctrl changes (no key) until a final key. Every frame shown is noted
  // with the time it was shown at and its colour.
  void LetTimePass(int waits, int step, std::uint8_t finalKey) {
    step_ms = step;
    if (!observing) {
      ObserveEachWait([this] {
        const PlaybackState& state = ThePlaybackState();
        if (state.framesShown != lastShown) {
          lastShown = state.framesShown;
          shownAt_ms.push_back(now_us / 1000);
          shownColours.push_back(ShownColour());
        }
        now_us += step_ms * 1000;
      });
      observing = true;
    }
    for (int i = 0; i < waits; ++i) HeadlessCtrl(false);
    HeadlessKey(finalKey);
  }

  std::int64_t now_us = 1'000'000;
  int step_ms = 1;
  bool observing = false;
  std::unique_ptr<FrameBatch> batch;
  std::uint64_t lastShown = 0;
  std::vector<std::int64_t> shownAt_ms;
  std::vector<int> shownColours;
};

TEST_F(PlaybackStateTest, AdvancingWrapsAndPushesEnterOnlyWithMoreBatches) {
  MakeBatch(3);
  for (int expected : {1, 2, 3, 1}) {
    ShowFrameAndAdvance(false);
    EXPECT_EQ(ShownColour(), expected);
  }
  EXPECT_EQ(PendingErrorCode(), -1);  // one batch: it just loops

  ThePlaybackState().moreBatches = 1;
  ThePlaybackState().currentFrame = 2;
  ShowFrameAndAdvance(false);
  EXPECT_EQ(ThePlaybackState().currentFrame, 0);
  EXPECT_EQ(TakePendingError(), 13);  // forwards past the end: the next batch

  ThePlaybackState().direction = -1;
  ShowFrameAndAdvance(false);
  EXPECT_EQ(ShownColour(), 1);
  EXPECT_EQ(ThePlaybackState().currentFrame, 2);
  EXPECT_EQ(TakePendingError(), 13);
  EXPECT_EQ(ThePlaybackState().framesShown, 6u);
}

TEST_F(PlaybackStateTest, TickShowsEveryTicksPerFrameTick) {
  MakeBatch(3);
  PlaybackState& state = ThePlaybackState();
  state.ticksPerFrame = 3;
  state.countdown = 3;
  std::vector<int> shown;
  for (int tick = 0; tick < 9; ++tick) {
    PlaybackTick();
    shown.push_back(static_cast<int>(state.framesShown));
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

// Speed 1 and 10 over simulated time: the frames come at the table's rate, in order, and stop
// with the key.
TEST_F(PlaybackStateTest, TimedPlaybackShowsFramesAtTheTableRate) {
  struct Case {
    int speed;
    int step_ms;
    int waits;
  };
  for (Case c : {Case{1, 10, 1000}, Case{10, 5, 400}, Case{99, 2, 500}}) {
    SCOPED_TRACE(c.speed);
    MakeBatch(4);
    shownAt_ms.clear();
    shownColours.clear();
    lastShown = 0;
    const std::int64_t start_ms = now_us / 1000;
    LetTimePass(c.waits, c.step_ms, 'x');
    TimedPlayback(PlaybackTimingOfSpeed(c.speed));
    EXPECT_FALSE(TickHandlerInstalled());
    EXPECT_EQ(ReadRawKey(), 'x');
    const double seconds = c.waits * c.step_ms / 1000.0;
    const double frames = PlaybackFrameRate(PlaybackTimingOfSpeed(c.speed)) * seconds;
    EXPECT_NEAR(static_cast<double>(shownAt_ms.size()), frames, 1.0);
    ASSERT_FALSE(shownAt_ms.empty());
    // The first frame comes one frame period after the start, the others one period apart.
    const double period_ms = 1000.0 / PlaybackFrameRate(PlaybackTimingOfSpeed(c.speed));
    EXPECT_NEAR(static_cast<double>(shownAt_ms[0] - start_ms), period_ms, c.step_ms);
    for (std::size_t i = 1; i < shownAt_ms.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(shownAt_ms[i] - shownAt_ms[i - 1]), period_ms, c.step_ms) << i;
      EXPECT_EQ(shownColours[i], static_cast<int>(i % 4) + 1) << i;
    }
    // Nothing more after the key.
    const std::uint64_t shown = ThePlaybackState().framesShown;
    now_us += 5'000'000;
    ServiceIntervalTimer();
    EXPECT_EQ(ThePlaybackState().framesShown, shown);
  }
}

// At 99 frames a second every frame drawn is presented, though presenting usually keeps to
// about 60 a second.
TEST_F(PlaybackStateTest, EveryTimedFrameIsPresented) {
  MakeBatch(5);
  int presents = 0;
  ActiveFrontend().present = [&presents] { ++presents; };
  LetTimePass(300, 5, 27);
  presents = 0;
  TimedPlayback(PlaybackTimingOfSpeed(99));
  EXPECT_GE(ThePlaybackState().framesShown, 140u);
  EXPECT_GE(static_cast<std::uint64_t>(presents), ThePlaybackState().framesShown);
}

// Speed 0: no timer; frames follow each other as fast as they decode, looping over the batch,
// until a key.
TEST_F(PlaybackStateTest, FreeRunShowsFramesUntilAKey) {
  MakeBatch(3);
  int pumps = 0;
  ActiveFrontend().pump = [&pumps] {
    if (++pumps == 20) EnqueueCharacter(27);
  };
  FreeRunPlayback();
  EXPECT_FALSE(TickHandlerInstalled());
  EXPECT_GT(ThePlaybackState().framesShown, 3u);
  EXPECT_EQ(ReadRawKey(), 27);
}

}  // namespace
}  // namespace quendix
