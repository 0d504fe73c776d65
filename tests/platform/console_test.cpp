// The console's push-back slot, its key queue, and the heartbeat that pumps and presents the front-end.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "platform/clock.h"
#include "platform/frontend.h"
#include "platform/interval_timer.h"

namespace quendix {
namespace {

// Tests how key codes reach ReadRawKey and how polling and waiting drive the hooks of the active
// front-end. The fixture gives its tests a reset console and the headless front-end. The heartbeat
// tests install hooks of their own that count calls in local variables captured by reference, so
// they must call ShutdownFrontend before those variables go out of scope. Clock overrides are
// shared by the whole process too and are removed by the test that sets them.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    StartHeadlessFrontend();
  }
  void TearDown() override { ShutdownFrontend(); }
};

TEST_F(ConsoleTest, PushBackSlotHoldsOneCodeAndIsReadFirst) {
  EXPECT_FALSE(KeyWaiting());
  EXPECT_TRUE(PushKey(21));
  EXPECT_FALSE(PushKey(19));  // the slot is full: the second code is refused
  EXPECT_TRUE(KeyWaiting());  // a pushed code counts as a waiting key
  EnqueueExtendedKey(133);
  EXPECT_EQ(ReadRawKey(), 21);  // the pushed code comes before the typed keys
  // An extended key arrives as two codes, a 0 and then its own code, and so takes two reads.
  EXPECT_EQ(ReadRawKey(), 0);
  EXPECT_EQ(ReadRawKey(), 133);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_TRUE(PushKey(19));  // empty again after the read
  EXPECT_EQ(ReadRawKey(), 19);
}

TEST_F(ConsoleTest, ReadingWaitsForTheFrontEndAndFailsWhenTheScriptIsEmpty) {
  HeadlessType("a");
  HeadlessExtendedKey(72);
  EXPECT_EQ(ReadRawKey(), 'a');
  EXPECT_EQ(ReadRawKey(), 0);
  EXPECT_EQ(ReadRawKey(), 72);
  // The script held three codes, 'a', 0 and 72, so the fourth read has nothing to wait for and
  // throws instead of hanging.
  EXPECT_THROW(ReadRawKey(), HeadlessInputExhausted);
}

TEST_F(ConsoleTest, APollBudgetTypesItsKeyAfterEveryRunOfPolls) {
  // With a budget of three, three polls find nothing and the fourth finds the key. The second
  // round shows that the count starts again after the key.
  TypeKeyAfterPolls(3, 27);
  for (int round = 0; round < 2; ++round) {
    for (int poll = 0; poll < 3; ++poll) EXPECT_FALSE(KeyWaiting()) << "round " << round << ", poll " << poll;
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadRawKey(), 27);
  }
  TypeKeyAfterPolls(0, 'q');  // every poll
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadRawKey(), 'q');
  EXPECT_EQ(ReadRawKey(), 'q');
  TypeKeyAfterPolls(-1, 'q');  // off
  EXPECT_FALSE(KeyWaiting());
  TypeKeyAfterPolls(1, 'q');
  ResetConsole();  // a reset drops the budget
  // A budget of one that had survived the reset would make the second of these polls return true.
  EXPECT_FALSE(KeyWaiting());
  EXPECT_FALSE(KeyWaiting());
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(ConsoleTest, CtrlStateComesFromTheFrontEnd) {
  EXPECT_FALSE(CtrlHeld());
  SetCtrlHeld(true);
  EXPECT_TRUE(CtrlHeld());
  ResetConsole();
  EXPECT_FALSE(CtrlHeld());
}

TEST(FrontendHeartbeat, KeyWaitingPumpsAtMostOnceAMillisecondAndPresentsAtMostSixtyTimesASecond) {
  int pumps = 0, presents = 0;
  ActivateFrontend(FrontendHooks{.name = "counting",
                                 .pump = [&] { ++pumps; },
                                 .present = [&] { ++presents; },
                                 .idle = {},
                                 .shutdown = {}});
  ResetConsole();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20000; ++i) KeyWaiting();
  // The limits below grow with the measured time, so a slow machine does not fail the test. For 10
  // ms they allow 1 + 10 + 1 = 12 pumps and 1 + 0 + 1 = 2 presents; the extra ones cover the first
  // call and the rounding down.
  double elapsed_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(pumps, 1);
  EXPECT_LE(pumps, 1 + static_cast<int>(elapsed_s * 1000.0) + 1);
  EXPECT_GE(presents, 1);
  EXPECT_LE(presents, 1 + static_cast<int>(elapsed_s * 60.0) + 1);
  ShutdownFrontend();
}

// Checks in a hot loop read the clock only now and then; a check that follows long work without
// checks (a part run with the fast flag) still fetches input at once.
TEST(FrontendHeartbeat, ACheckAfterLongWorkWithoutChecksFetchesInputAtOnce) {
  int pumps = 0;
  ActivateFrontend(FrontendHooks{.name = "counting", .pump = [&] { ++pumps; }, .present = {}, .idle = {}, .shutdown = {}});
  ResetConsole();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(20)) {
    for (int i = 0; i < 1000; ++i) KeyWaiting();
  }
  for (int gap = 0; gap < 3; ++gap) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));  // more than a tick of the coarse clock
    const int before = pumps;
    KeyWaiting();
    EXPECT_EQ(pumps, before + 1) << "gap " << gap;
  }
  ShutdownFrontend();
}

TEST(FrontendHeartbeat, EveryWaitStepPumpsAndIdles) {
  int pumps = 0, idles = 0;
  ActivateFrontend(FrontendHooks{.name = "waiting",
                                 .pump = [&] { ++pumps; },
                                 .present = {},
                                 .idle = [&] {
                                   // The key arrives during the third idle, so the wait must end
                                   // after exactly three steps, each with one pump and one idle.
                                   if (++idles == 3) EnqueueCharacter('x');
                                 },
                                 .shutdown = {}});
  ResetConsole();
  EXPECT_EQ(ReadRawKey(), 'x');
  EXPECT_EQ(idles, 3);
  EXPECT_EQ(pumps, 3);
  ShutdownFrontend();
}

// A wait shows what was drawn for it at once, whenever the screen was last presented, and lets
// the front-end sleep as long as the step allows, the next playback tick coming first.
TEST(FrontendHeartbeat, AWaitStepPresentsAtOnceAndBoundsTheSleep) {
  int presents = 0;
  // Collects the sleep that IdleWaitMs allows in each step, in call order, for the comparison at
  // the end.
  std::vector<int> sleeps;
  ActivateFrontend(FrontendHooks{.name = "sleeping",
                                 .pump = {},
                                 .present = [&] { ++presents; },
                                 .idle = [&] { sleeps.push_back(IdleWaitMs(kLongestIdleMs)); },
                                 .shutdown = {}});
  ResetConsole();
  // Presenting just before the step means that the limit of sixty a second would hold back another
  // present. The expected count of 2 is this one and the one made by IdleStep.
  PresentNow();
  IdleStep(250);
  EXPECT_EQ(presents, 2) << "presented again although the last present was just now";
  // The default step and the one of 5000 ms both come out as kLongestIdleMs, and the negative one
  // as 0.
  IdleStep();
  IdleStep(5000);
  IdleStep(-3);
  // A clock standing still at 0 makes the tick due exactly 1000 / 250 = 4 ms ahead, which is
  // shorter than the 250 ms step.
  std::int64_t now_us = 0;
  OverrideMonotonicTime([&] { return now_us; });
  InstallTickHandler(250.0, [] {});  // due in 4 ms
  IdleStep(250);
  RemoveTickHandler();
  // The override refers to the local now_us and must be gone before the test returns.
  OverrideMonotonicTime({});
  EXPECT_EQ(sleeps, (std::vector<int>{250, kLongestIdleMs, kLongestIdleMs, 0, 4}));
  EXPECT_EQ(IdleWaitMs(kLongestIdleMs), kLongestIdleMs) << "outside a wait step nothing shortens the sleep";
  ShutdownFrontend();
}

TEST(ClockSeconds, TheNextSecondIsAtMostOneSecondAway) {
  // An exact second gives a full 1000 ms rather than 0, so a caller that sleeps for the result
  // does not spin; 250 ms into a second leaves 750.
  const std::pair<std::int64_t, int> cases[] = {{1'797'000'000'000, 1000}, {1'797'000'000'001, 999},
                                                {1'797'000'000'999, 1}, {1'797'000'000'250, 750}};
  for (auto [now_ms, expected] : cases) {
    OverrideWallClockMs([now_ms] { return now_ms; });
    EXPECT_EQ(MillisecondsToNextSecond(), expected) << now_ms;
  }
  OverrideWallClockMs({});
  // The real clock is back here, so only the range can be checked.
  EXPECT_GE(MillisecondsToNextSecond(), 1);
  EXPECT_LE(MillisecondsToNextSecond(), 1000);
}

TEST(FrontendHeartbeat, ShutdownRunsTheHookOnceAndLeavesAQuietFrontEnd) {
  int shutdowns = 0;
  ActivateFrontend(FrontendHooks{.name = "once", .pump = {}, .present = {}, .idle = {}, .shutdown = [&] { ++shutdowns; }});
  ShutdownFrontend();
  // The second call must find the hook already gone, or the count would reach 2.
  ShutdownFrontend();
  EXPECT_EQ(shutdowns, 1);
  EXPECT_EQ(ActiveFrontend().name, "none");
  EXPECT_TRUE(ActiveFrontend().idle);  // waiting still sleeps instead of spinning
}

}  // namespace
}  // namespace quendix
