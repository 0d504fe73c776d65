// Keys as characters and bare scan codes, the mouse as keys, the Ctrl result and the clock.
#include <gtest/gtest.h>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "textui/keyboard.h"

namespace quendix {
namespace {

using KeyboardTest = ScreenTest;

// Feeds characters, scan codes, Ctrl changes and mouse events to the front end and checks what
// ReadKey and WaitWithClock make of them. FormatClock is tested by itself first, then as the text
// drawn in the title bar during a wait. The tests share the keyboard state and the console queue
// through the fixture, and mouse tests call ResetMouse before they send motion. Scripted events
// are handed over as the code waits, whereas the Enqueue calls put keys in the console queue at
// once.
TEST(ClockFormat, BlanksLeadTheHourAndTheDay) {
  EXPECT_EQ(FormatClock(LocalDateTime{2027, 3, 3, 9, 5, 7, 3}), " 9:05:07 am Wed  3 Mar 2027");
  EXPECT_EQ(FormatClock(LocalDateTime{2026, 12, 20, 23, 59, 0, 0}), "11:59:00 pm Sun 20 Dec 2026");
  EXPECT_EQ(FormatClock(LocalDateTime{2026, 1, 10, 0, 0, 1, 6}), "12:00:01 am Sat 10 Jan 2026");
  EXPECT_EQ(FormatClock(LocalDateTime{2026, 7, 1, 12, 30, 45, 3}), "12:30:45 pm Wed  1 Jul 2026");
}

TEST_F(KeyboardTest, WaitingDrawsTheClockInTheTitleBar) {
  HeadlessKey('a');
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(RowText(2, 51, 77), " 9:05:07 am Wed  3 Mar 2027");
  EXPECT_TRUE(RowHasAttribute(2, 51, 77, 0x03));
}

// Waiting for a key sleeps until the clock's next second, a millisecond past it, and draws the
// clock anew on every waking: a second of waiting is one wake-up.
TEST_F(KeyboardTest, WaitingSleepsUntilTheClockTurns) {
  std::int64_t now_ms = 1'797'000'000'250;
  int second = 7;
  OverrideWallClockMs([&] { return now_ms; });
  OverrideLocalDateTime([&] { return LocalDateTime{2027, 3, 3, 9, 5, second, 3}; });
  std::vector<int> sleeps;
  std::vector<std::string> clocks;
  // Stands in for the sleep: it notes the wait asked for, moves the false time on by that much,
  // and after the third wait supplies the key that ends ReadKey.
  ActiveFrontend().idle = [&] {
    sleeps.push_back(IdleWaitMs(kLongestIdleMs));
    clocks.push_back(RowText(2, 51, 77));
    now_ms += sleeps.back();
    second = static_cast<int>(now_ms / 1000 % 60);
    if (sleeps.size() == 3) EnqueueCharacter('k');
  };
  EXPECT_EQ(ReadKey(), 'k');
  OverrideWallClockMs({});
  // The time starts 250 ms into a second, so 750 ms remain and one more goes past the turn. Each
  // later wait starts 1 ms into its second and comes to 999 + 1.
  EXPECT_EQ(sleeps, (std::vector<int>{751, 1000, 1000}));
  EXPECT_EQ(clocks, (std::vector<std::string>{" 9:05:07 am Wed  3 Mar 2027", " 9:05:01 am Wed  3 Mar 2027",
                                              " 9:05:02 am Wed  3 Mar 2027"}));
}

TEST_F(KeyboardTest, ExtendedKeysArriveAsBareScanCodes) {
  HeadlessExtendedKey(72);
  HeadlessKey(13);
  HeadlessExtendedKey(133);
  // Up comes back as the bare scan code 72, which is also the character H, so the value alone does
  // not tell the two apart.
  EXPECT_EQ(ReadKey(), kKeyUp);
  EXPECT_EQ(ReadKey(), kKeyEnter);
  EXPECT_EQ(ReadKey(), kKeyF11);
}

TEST_F(KeyboardTest, TypeAheadIsThrownAway) {
  EnqueueCharacter('x');
  EnqueueCharacter('y');
  EnqueueExtendedKey(80);
  EXPECT_EQ(ReadKey(), 'x');
  // The queue is emptied after the first key, so y and the arrow never reach a later read.
  EXPECT_TRUE(TheConsole().keys.empty());
}

TEST_F(KeyboardTest, PushedCodesAreReadAsKeysAndPseudoKeysAreTranslated) {
  struct Case {
    int pushed, read;
  } cases[] = {{1, kKeyUp}, {2, kKeyLeft}, {3, kKeyRight}, {4, kKeyDown}, {5, kKeyEnter}, {27, kKeyEsc}, {24, 24}};
  for (const Case& c : cases) {
    ASSERT_TRUE(PushKey(c.pushed));
    // The refusal must leave the first code in place. The read below empties the slot, so the next
    // pass can push again.
    EXPECT_FALSE(PushKey(99)) << "the slot holds one code";
    EXPECT_EQ(ReadKey(), c.read) << c.pushed;
  }
}

TEST_F(KeyboardTest, MouseMotionBeyondSixteenUnitsMakesOneArrow) {
  ResetMouse("Y");
  ASSERT_NE(TheKeyboardState().mousePresent, 0);
  HeadlessMouseMotion(0, -10);
  // Motions within one wait are added up: -10 is too little, and -17 passes the limit.
  HeadlessMouseMotion(0, -7);
  EXPECT_EQ(ReadKey(), kKeyUp);
  // Would come back as Up if the earlier vertical motion were still counted.
  HeadlessMouseMotion(20, 0);
  EXPECT_EQ(ReadKey(), kKeyRight);
  HeadlessMouseMotion(-17, 0);
  EXPECT_EQ(ReadKey(), kKeyLeft);
  HeadlessMouseMotion(0, 30);
  EXPECT_EQ(ReadKey(), kKeyDown);
  HeadlessMouseClick(0);
  EXPECT_EQ(ReadKey(), kKeyEnter);
  HeadlessMouseClick(1);
  EXPECT_EQ(ReadKey(), kKeyEsc);
}

TEST_F(KeyboardTest, SixteenUnitsAreNotYetAnArrowAndUpAndLeftComeFirst) {
  ResetMouse("Y");
  const int edges[][2] = {{0, -16}, {-16, 0}, {16, 0}, {0, 16}};
  for (const auto& edge : edges) {
    HeadlessMouseMotion(edge[0], edge[1]);
    HeadlessKey('k');
    // Exactly 16 makes no arrow, so the wait goes on to the typed key.
    EXPECT_EQ(ReadKey(), 'k') << edge[0] << "," << edge[1];
  }
  struct Case {
    // When both directions pass the limit, Up wins over Left and Right, and both of these win over
    // Down.
    int dx, dy, key;
  } diagonals[] = {{-20, -20, kKeyUp}, {20, -20, kKeyUp}, {-20, 20, kKeyLeft}, {20, 20, kKeyRight}};
  for (const Case& c : diagonals) {
    HeadlessMouseMotion(c.dx, c.dy);
    EXPECT_EQ(ReadKey(), c.key) << c.dx << "," << c.dy;
  }
}

TEST_F(KeyboardTest, SmallMotionsDoNotAddUpAcrossWaits) {
  ResetMouse("Y");
  HeadlessMouseMotion(0, -10);
  HeadlessKey('k');
  EXPECT_EQ(ReadKey(), 'k');
  // The two motions make -20 together, but the key between them ended a wait and the sum starts
  // again.
  HeadlessMouseMotion(0, -10);
  HeadlessKey('m');
  EXPECT_EQ(ReadKey(), 'm');
}

TEST_F(KeyboardTest, MouseIsIgnoredWhenTheSettingIsOff) {
  EXPECT_EQ(ResetMouse("N"), 0);
  HeadlessMouseMotion(0, -40);
  HeadlessMouseClick(0);
  // The key shows that the motion and the click before it were taken without any effect.
  HeadlessKey('z');
  EXPECT_EQ(ReadKey(), 'z');
}

TEST_F(KeyboardTest, NoMouseHardwareMeansNoMouse) {
  // Starts the front end again without a mouse, so even the setting "Y" leaves it off.
  StartHeadlessFrontend(false);
  EXPECT_EQ(ResetMouse("Y"), 0);
}

TEST_F(KeyboardTest, CtrlChangesEndTheWait) {
  HeadlessCtrl(true);
  // 1 means that Ctrl went down and 2 that it came up, both without a key. With a key waiting the
  // result is 3 while Ctrl is held and 0 otherwise.
  EXPECT_EQ(WaitWithClock(), 1);
  HeadlessKey('a');
  EXPECT_EQ(WaitWithClock(), 3);
  // The wait only reports the key. It has to be read before the next wait can show the release of
  // Ctrl.
  EXPECT_EQ(ReadKey(), 'a');
  HeadlessCtrl(false);
  EXPECT_EQ(WaitWithClock(), 2);
  HeadlessKey('b');
  EXPECT_EQ(WaitWithClock(), 0);
}

// Running out of scripted input throws, so a test that lacks a key fails and does not wait for
// ever.
TEST_F(KeyboardTest, AnEmptyScriptEndsTheTest) { EXPECT_THROW(ReadKey(), HeadlessInputExhausted); }

}  // namespace
}  // namespace quendix
