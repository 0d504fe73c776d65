// A front-end redraws when something visible changed, and only then.
#include "frontends/display_snapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace quendix {
namespace {

TEST(DisplaySnapshot, ChangesOfTheVisibleStateAreSeen) {
  auto display = std::make_unique<Display>();
  MouseDriver mouse;
  DisplaySnapshot snapshot;
  EXPECT_TRUE(DisplayChanged(snapshot, *display, mouse));  // nothing shown yet
  EXPECT_FALSE(DisplayChanged(snapshot, *display, mouse));

  display->text[TextCellOffset(80, 50) + 1] = 0x1E;
  EXPECT_TRUE(DisplayChanged(snapshot, *display, mouse));
  display->graphics[100] = 5;  // graphics memory is not visible in text mode
  EXPECT_FALSE(DisplayChanged(snapshot, *display, mouse));
  display->dac[200].blue = 1;  // a palette change recolours the screen
  EXPECT_TRUE(DisplayChanged(snapshot, *display, mouse));

  display->mode = DisplayMode::Graphics;
  EXPECT_TRUE(DisplayChanged(snapshot, *display, mouse));
  mouse.x = 40;  // a hidden pointer moving shows nothing
  EXPECT_FALSE(DisplayChanged(snapshot, *display, mouse));
  mouse.hideCount = 0;
  EXPECT_TRUE(DisplayChanged(snapshot, *display, mouse));
  mouse.x = 41;
  EXPECT_TRUE(DisplayChanged(snapshot, *display, mouse));
  display->graphics[63999] = 1;
  EXPECT_TRUE(DisplayChanged(snapshot, *display, mouse));
  EXPECT_FALSE(DisplayChanged(snapshot, *display, mouse));
}

}  // namespace
}  // namespace quendix
