// The mouse driver's counters, as the text screens and the painter read them.
#include "platform/mouse.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

// Feeds motion, button and show or hide calls to the mouse driver and checks what its read calls
// give back. The driver is one shared object, so the fixture replaces it before each test and
// marks the hardware as present. The tests then reset the driver themselves before using it.
class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheMouse() = MouseDriver{};
    TheMouse().hardwarePresent = true;
  }
};

TEST_F(MouseTest, ResetReportsPresence) {
  EXPECT_EQ(ResetMouseDriver(), 0xFFFF);
  TheMouse().hardwarePresent = false;
  EXPECT_EQ(ResetMouseDriver(), 0);
}

TEST_F(MouseTest, MotionCountersAddUpAndStartAgainAfterARead) {
  ResetMouseDriver();
  AddMouseMotion(10, -4);
  AddMouseMotion(7, -20);
  int dx = 0, dy = 0;
  ReadMouseMotion(dx, dy);
  EXPECT_EQ(dx, 17);
  EXPECT_EQ(dy, -24);
  // The first read emptied both counters, so a second read with no motion between gives zero.
  ReadMouseMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST_F(MouseTest, PressCountsCountPressesNotHolding) {
  ResetMouseDriver();
  SetMouseButton(0, true);
  SetMouseButton(0, true);  // still held: no second press
  SetMouseButton(0, false);
  SetMouseButton(0, true);
  SetMouseButton(1, true);
  EXPECT_EQ(ReadButtonPresses(0), 2);
  EXPECT_EQ(ReadButtonPresses(0), 0);
  EXPECT_EQ(ReadButtonPresses(1), 1);
  int x = 0, y = 0, buttons = 0;
  ReadMouseState(x, y, buttons);
  // Held buttons are bits: button 0 gives 1 and button 1 gives 2, together 3. Reading the press
  // counts did not release them.
  EXPECT_EQ(buttons, 3);
}

TEST_F(MouseTest, PositionFollowsMotionThroughTheRatioWithinTheRanges) {
  ResetMouseDriver();
  SetMouseRanges(0, 638, 0, 199);
  SetMickeyRatio(32, 64);
  SetMousePosition(100, 100);
  AddMouseMotion(32, 64);  // 8 units each way at this ratio
  int x = 0, y = 0, buttons = 0;
  ReadMouseState(x, y, buttons);
  EXPECT_EQ(x, 108);
  EXPECT_EQ(y, 108);
  // Far more motion than the ranges allow, so the position stops at the lowest x and the highest
  // y.
  AddMouseMotion(-100000, 100000);
  ReadMouseState(x, y, buttons);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 199);
}

TEST_F(MouseTest, PointerIsShownAfterAsManyShowsAsHides) {
  ResetMouseDriver();
  EXPECT_FALSE(MousePointerVisible());
  ShowMousePointer();
  EXPECT_TRUE(MousePointerVisible());
  HideMousePointer();
  HideMousePointer();
  // Two hides are outstanding, so this first show still leaves the pointer hidden.
  ShowMousePointer();
  EXPECT_FALSE(MousePointerVisible());
  ShowMousePointer();
  EXPECT_TRUE(MousePointerVisible());
}

}  // namespace
}  // namespace quendix
