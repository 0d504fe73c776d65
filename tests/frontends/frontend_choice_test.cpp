// The front-end choice: QUENDIX_FRONTEND values, and a window only where a display shows it.
#include "frontends/frontend_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/console_font.h"
#include "platform/frontend.h"
#ifdef QUENDIX_HAVE_SDL
#include "frontends/sdl/sdl_frontend.h"
#endif

namespace quendix {
namespace {

TEST(FrontendChoice, UnknownOverrideIsRefusedWithTheValidNames) {
  setenv("QUENDIX_FRONTEND", "curses", 1);
  std::string before = ActiveFrontend().name;
  std::string whyNot;
  EXPECT_FALSE(StartInteractiveFrontend(whyNot));
  unsetenv("QUENDIX_FRONTEND");
  EXPECT_NE(whyNot.find("\"curses\""), std::string::npos) << whyNot;
  EXPECT_NE(whyNot.find("\"sdl\" or \"terminal\""), std::string::npos) << whyNot;
  EXPECT_EQ(ActiveFrontend().name, before);  // nothing was started
}

// A display named but not there: SDL would open its window on the "offscreen" driver, where no one
// sees it and no key reaches it. Asked for by name, the window then fails with its reason alone.
TEST(FrontendChoice, TheWindowAskedForByNameNeedsARealDisplay) {
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  setenv("QUENDIX_FRONTEND", "sdl", 1);
  setenv("DISPLAY", ":87", 1);  // no X server answers there
  std::string before = ActiveFrontend().name;
  std::string whyNot;
  EXPECT_FALSE(StartInteractiveFrontend(whyNot));
  unsetenv("QUENDIX_FRONTEND");
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  else unsetenv("DISPLAY");
  EXPECT_EQ(ActiveFrontend().name, before) << "no other front-end was started instead";
  EXPECT_EQ(whyNot.find('\n'), std::string::npos) << "one reason, not the terminal's as well: " << whyNot;
#ifdef QUENDIX_HAVE_SDL
  std::string noFont;
  if (LoadTextFont8x8(noFont)) {
    EXPECT_NE(whyNot.find("no display"), std::string::npos) << whyNot;
  }
#endif
}

#ifdef QUENDIX_HAVE_SDL
TEST(FrontendChoice, OnlyDriversThatShowAWindowCount) {
  for (const char* driver : {"x11", "wayland", "KMSDRM", "kmsdrm"}) EXPECT_TRUE(IsDisplayVideoDriver(driver)) << driver;
  for (const char* driver : {"offscreen", "dummy", "evdev", "OFFSCREEN", ""}) {
    EXPECT_FALSE(IsDisplayVideoDriver(driver)) << driver;
  }
}
#endif

}  // namespace
}  // namespace quendix
