// ResetSystemState: every program-wide record of the system back to its start.
#include "app/system_state.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/interval_timer.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "render/depth_buffer.h"
#include "script/random_generator.h"
#include "shell/main_menu.h"
#include "textui/textui_state.h"

namespace quendix {
namespace {

// Puts a value other than the starting one into records of the display, input, timer, text screen,
// random numbers and main menu, calls ResetSystemState once, and reads each record back. A new
// program-wide record needs a line on both sides of that call to be covered here.
TEST(SystemState, OneResetClearsEveryFolderRecord) {
  TheDisplay().text[0] = 'x';
  TheDisplay().mode = DisplayMode::Graphics;
  EnqueueCharacter('k');
  PushKey(22);
  TheMouse().x = 100;
  InstallTickHandler(70, [] {});
  TheTextCursor().column = 40;
  TheWindowStack().depth = 3;
  TheEditFieldState().cursor = 5;
  TheFunctionKeyLine().selection = 2;
  TheKeyboardState().mousePresent = -1;
  SeedRandom(77);
  TheMainMenuState().selection = 6;

  ResetSystemState();

  EXPECT_EQ(TheDisplay().text[0], 0);
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_TRUE(TheConsole().keys.empty());
  // -1 means that no pushed key is waiting.
  EXPECT_EQ(PushedKeyWaiting(), -1);
  EXPECT_EQ(TheMouse().x, 0);
  EXPECT_FALSE(TickHandlerInstalled());
  // Not every start value is zero: this column, the random state and the menu selection begin at
  // 1, so clearing memory alone would not pass.
  EXPECT_EQ(TheTextCursor().column, 1);
  EXPECT_EQ(TheWindowStack().depth, 0);
  EXPECT_EQ(TheEditFieldState().cursor, 0);
  EXPECT_EQ(TheFunctionKeyLine().selection, 0);
  EXPECT_EQ(TheKeyboardState().mousePresent, 0);
  EXPECT_EQ(TheRandomGenerator().state, 1u);
  EXPECT_EQ(TheMainMenuState().selection, 1);
}

}  // namespace
}  // namespace quendix
