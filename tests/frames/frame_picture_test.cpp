// The picture operations of frame scripts on small patterns: the smoothing rules and the edges of a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frames/frame_engine.h"
#include "platform/machine.h"

namespace quendix {
namespace {

struct Pixel {
  int x, y, colour;
};

struct FilterCase {
  const char* what;
  std::vector<Pixel> pattern;  // on a cleared screen
  int group;
  Pixel after;                 // the pixel to check and the colour it must have
};

void Paint(const std::vector<Pixel>& pattern) {
  TheDisplay().graphics.fill(0);
  for (const Pixel& p : pattern) TheDisplay().graphics[p.y * kScreenWidth + p.x] = static_cast<std::uint8_t>(p.colour);
}

TEST(FilterPicture, SmoothingRules) {
  const FilterCase cases[] = {
      {"lone pixel between equal ones", {{10, 5, 70}, {11, 5, 40}, {12, 5, 70}}, -1, {11, 5, 70}},
      {"nearer shade on the right", {{10, 5, 20}, {11, 5, 25}, {12, 5, 29}}, -1, {11, 5, 29}},
      {"nearer shade on the left", {{10, 5, 23}, {11, 5, 25}, {12, 5, 30}}, -1, {11, 5, 23}},
      {"a tie stays", {{10, 5, 20}, {11, 5, 24}, {12, 5, 28}}, -1, {11, 5, 24}},
      {"the pixel above has its colour", {{10, 5, 20}, {11, 5, 25}, {12, 5, 29}, {11, 4, 25}}, -1, {11, 5, 25}},
      {"the pixel below has its colour", {{10, 5, 20}, {11, 5, 25}, {12, 5, 29}, {11, 6, 25}}, -1, {11, 5, 25}},
      {"a neighbour of another group", {{10, 5, 20}, {11, 5, 25}, {12, 5, 33}}, -1, {11, 5, 25}},
      {"colour 0 is never changed", {{10, 5, 5}, {12, 5, 5}}, -1, {11, 5, 0}},
      {"its own group only", {{10, 5, 20}, {11, 5, 25}, {12, 5, 29}}, 1, {11, 5, 29}},
      {"another group's filter", {{10, 5, 20}, {11, 5, 25}, {12, 5, 29}}, 2, {11, 5, 25}},
      {"groups above 15 match nothing", {{10, 5, 70}, {11, 5, 40}, {12, 5, 70}}, 16, {11, 5, 40}},
      {"the left neighbour of column 0 ends the row above", {{319, 10, 50}, {0, 11, 60}, {1, 11, 50}}, -1, {0, 11, 50}},
      {"the last row is left out", {{10, 199, 70}, {11, 199, 40}, {12, 199, 70}}, -1, {11, 199, 40}},
      {"the last column is left out", {{318, 8, 70}, {319, 8, 40}, {0, 9, 70}}, -1, {319, 8, 40}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    Paint(c.pattern);
    FilterPicture(TheDisplay().graphics.data(), c.group);
    EXPECT_EQ(TheDisplay().graphics[c.after.y * kScreenWidth + c.after.x], c.after.colour);
  }
}

// A change is seen by the pixels after it: the pixel below a changed one finds the new colour
// above it, which keeps it as it is; from the first picture it would have taken its left shade.
TEST(FilterPicture, ChangesAreSeenByLaterPixels) {
  Paint({{10, 5, 20}, {11, 5, 25}, {12, 5, 29}, {10, 6, 28}, {11, 6, 29}, {12, 6, 31}});
  FilterPicture(TheDisplay().graphics.data(), -1);
  EXPECT_EQ(TheDisplay().graphics[5 * kScreenWidth + 11], 29);
  EXPECT_EQ(TheDisplay().graphics[6 * kScreenWidth + 11], 29);
}

TEST(MovePicture, TheFarthestMovesAndRefusedOnes) {
  Paint({{0, 0, 9}, {319, 199, 8}});
  MovePicture(TheDisplay().graphics.data(), 63999);
  EXPECT_EQ(TheDisplay().graphics[63999], 9);
  EXPECT_EQ(std::count(TheDisplay().graphics.begin(), TheDisplay().graphics.end(), 0), 63999);
  Paint({{0, 0, 9}, {319, 199, 8}});
  MovePicture(TheDisplay().graphics.data(), -63999);
  EXPECT_EQ(TheDisplay().graphics[0], 8);
  EXPECT_EQ(std::count(TheDisplay().graphics.begin(), TheDisplay().graphics.end(), 0), 63999);
  Paint({{0, 0, 9}, {319, 199, 8}});
  for (int n : {0, 64000, -64000}) MovePicture(TheDisplay().graphics.data(), n);
  EXPECT_EQ(TheDisplay().graphics[0], 9);
  EXPECT_EQ(TheDisplay().graphics[63999], 8);
}

TEST(ChangeColour, EveryPixelOfTheColour) {
  Paint({{0, 0, 9}, {5, 5, 9}, {6, 5, 8}});
  ChangeColour(TheDisplay().graphics.data(), 9, 0);
  ChangeColour(TheDisplay().graphics.data(), 0, 3);
  EXPECT_EQ(std::count(TheDisplay().graphics.begin(), TheDisplay().graphics.end(), 3), 63999);
  EXPECT_EQ(TheDisplay().graphics[5 * kScreenWidth + 6], 8);
}

}  // namespace
}  // namespace quendix
