// The front-end choice refuses a QUENDIX_FRONTEND value it does not know, naming the ones it does.
#include "frontends/frontend_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/frontend.h"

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

}  // namespace
}  // namespace quendix
