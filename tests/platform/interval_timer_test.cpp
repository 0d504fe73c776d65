// The playback tick handler on a fixed clock: due ticks run from the pump, backlogs are dropped.
#include "platform/interval_timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frontend.h"

namespace quendix {
namespace {

class IntervalTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    now_us_ = 1'000'000;
    OverrideMonotonicTime([this] { return now_us_; });
    ActivateFrontend(FrontendHooks{.name = "test", .pump = {}, .present = {}, .idle = {}, .shutdown = {}});
    ResetConsole();
  }
  void TearDown() override {
    RemoveTickHandler();
    OverrideMonotonicTime({});
    ShutdownFrontend();
  }
  std::int64_t now_us_ = 0;
};

TEST_F(IntervalTimerTest, HandlerRunsWhenDueFromThePump) {
  int ticks = 0;
  InstallTickHandler(100.0, [&] { ++ticks; });  // every 10 ms
  EXPECT_TRUE(TickHandlerInstalled());
  EXPECT_EQ(TimeUntilNextTickUs(), 10'000);
  KeyWaiting();
  EXPECT_EQ(ticks, 0);
  now_us_ += 9'999;
  KeyWaiting();
  EXPECT_EQ(ticks, 0);
  now_us_ += 1;
  KeyWaiting();
  EXPECT_EQ(ticks, 1);
  KeyWaiting();
  EXPECT_EQ(ticks, 1);  // one tick runs once
  now_us_ += 25'000;    // 35 ms in: ticks 2 and 3 are due
  EXPECT_EQ(ServiceIntervalTimer(), 2);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(TimeUntilNextTickUs(), 5'000);
}

TEST_F(IntervalTimerTest, LongBacklogIsDroppedAndTheScheduleDoesNotDrift) {
  int ticks = 0;
  InstallTickHandler(1000.0, [&] { ++ticks; });
  now_us_ += 100'000;  // 100 ticks due after a long busy stretch
  EXPECT_EQ(ServiceIntervalTimer(), kMaxTicksPerService);
  EXPECT_EQ(ServiceIntervalTimer(), 0);
  now_us_ += 1'000;
  EXPECT_EQ(ServiceIntervalTimer(), 1);
  EXPECT_EQ(ticks, kMaxTicksPerService + 1);
}

TEST_F(IntervalTimerTest, RemovedHandlerNeverRunsAndAHandlerMayRemoveItself) {
  int ticks = 0;
  InstallTickHandler(100.0, [&] { ++ticks; });
  RemoveTickHandler();
  now_us_ += 50'000;
  EXPECT_EQ(ServiceIntervalTimer(), 0);
  EXPECT_EQ(TimeUntilNextTickUs(), -1);

  InstallTickHandler(100.0, [&] {
    ++ticks;
    RemoveTickHandler();
  });
  now_us_ += 50'000;
  EXPECT_EQ(ServiceIntervalTimer(), 1);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(TickHandlerInstalled());
}

TEST_F(IntervalTimerTest, HandlerSpeaksThroughThePushBackSlotAndIsNotReentered) {
  int ticks = 0;
  InstallTickHandler(100.0, [&] {
    ++ticks;
    KeyWaiting();  // a handler that polls does not run itself again
    PushKey(13);
  });
  now_us_ += 20'000;
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(ReadRawKey(), 13);
}

TEST_F(IntervalTimerTest, IdleWaitsNoLongerThanTheNextTick) {
  EXPECT_EQ(IdleWaitMs(10), 10);
  InstallTickHandler(250.0, [] {});  // every 4 ms
  EXPECT_EQ(IdleWaitMs(10), 4);
  EXPECT_EQ(IdleWaitMs(2), 2);
  now_us_ += 3'500;  // half a millisecond to go: a short sleep, never a poll that spins
  EXPECT_EQ(IdleWaitMs(10), 1);
}

TEST(IntervalTimerRate, DivisorGivesThePcTimerRate) {
  EXPECT_NEAR(TickRateOfDivisor(0), 18.2, 0.01);
  EXPECT_NEAR(TickRateOfDivisor(11900), 100.27, 0.01);
}

}  // namespace
}  // namespace quendix
