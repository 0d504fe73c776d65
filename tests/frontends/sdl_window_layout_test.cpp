// Where the window shows its picture in text and graphics mode; built when SDL2 is.
#ifdef QUENDIX_HAVE_SDL
#include "frontends/sdl/sdl_window_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace quendix {
namespace {

// Flattens the box into x, y, width, height, so that one EXPECT_EQ compares all four and prints
// them on a mismatch.
std::vector<int> Box(int width, int height, bool graphics, WindowAspect aspect) {
  const WindowBox box = PictureBox(width, height, graphics, aspect);
  return {box.x, box.y, box.w, box.h};
}

TEST(SdlWindowLayout, GraphicsModeIsFourByThreeAndTextModeKeepsItsCells) {
  using enum WindowAspect;
  EXPECT_EQ(Box(1280, 960, true, FourByThree), (std::vector<int>{0, 0, 1280, 960}));
  EXPECT_EQ(Box(1280, 960, false, FourByThree), (std::vector<int>{0, 80, 1280, 800}));  // 8 x 8 cells doubled
  EXPECT_EQ(Box(1280, 960, true, Square), (std::vector<int>{0, 80, 1280, 800}));
  // The picture grows only to 1280 x 960 and not to the 1440 x 1080 that would fit, and the rest
  // is split evenly: (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
  EXPECT_EQ(Box(1920, 1080, true, FourByThree), (std::vector<int>{320, 60, 1280, 960}));
  EXPECT_EQ(Box(320, 240, true, FourByThree), (std::vector<int>{0, 0, 320, 240}));  // shrunk to fit
  EXPECT_EQ(Box(640, 480, false, FourByThree), (std::vector<int>{0, 40, 640, 400}));
}

TEST(SdlWindowLayout, SquarePixelsAreChosenByTheEnvironment) {
  // A null pointer is what getenv returns for an unset variable, so 4:3 is the default.
  EXPECT_EQ(WindowAspectOf(nullptr), WindowAspect::FourByThree);
  EXPECT_EQ(WindowAspectOf("4:3"), WindowAspect::FourByThree);
  EXPECT_EQ(WindowAspectOf("square"), WindowAspect::Square);
  EXPECT_EQ(WindowAspectOf("1:1"), WindowAspect::Square);
}

}  // namespace
}  // namespace quendix
#endif
