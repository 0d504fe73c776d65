// TEXT, PRINT, MARK and PIXEL in frame scripts: pixels in script coordinates, text tested on the
// glyph slots, false tests skipping their block with the ELSE rule.
#include <gtest/gtest.h>

#include "frames/frame_script_fixture.h"
#include "platform/cp437.h"
#include "script/glyph_file.h"

namespace quendix {
namespace {

class FrameTextTest : public FrameScriptTest {
 protected:
  void SetUp() override {
    FrameScriptTest::SetUp();
    WriteHostFile("QUENDIX.FNF", Utf8ToCp437("I 0.1, 0.1 ► 0.1, 0.9 ► 0.9, 0.9 ◄ 0.9, 0.1 ◄ 0.1, 0.1\n"));
    ASSERT_TRUE(LoadGlyphs(*config));
  }
  std::uint8_t At(int x, int y) const { return TheDisplay().graphics[(199 - y) * 320 + x]; }
  // Runs lines typed in UTF-8.
  int RunTyped(const std::vector<std::string>& typed) {
    std::vector<std::string> lines;
    for (const std::string& line : typed) lines.push_back(Utf8ToCp437(line));
    return Run(lines);
  }
};

TEST_F(FrameTextTest, PixelWritesScriptCoordinatesAndStopsOffTheScreen) {
  EXPECT_EQ(Run({"PIXEL 0, 0 = 5", "PIXEL 319, 199 = 6"}), 0);
  EXPECT_EQ(At(0, 0), 5);
  EXPECT_EQ(At(319, 199), 6);
  EXPECT_EQ(Run({"PIXEL 320, 0 = 5", "PIXEL 1, 1 = 5"}), kErrorFailure);
  EXPECT_EQ(config->errors.context, "Pixel position out of range");
  EXPECT_EQ(At(1, 1), 0);
}

TEST_F(FrameTextTest, PrintAndMarkPaintWhereTheyHold) {
  // Letters on the picture: every pixel of a 40 x 40 square tested against the text "II".
  const int code = RunTyped({
      "TEXT U, V AT 100, 100 SIZE 20, 40",
      "FOR Y = 100 TO 139",
      "  FOR X = 100 TO 139",
      "    U = X + 0.5",
      "    V = Y + 0.5",
      "    PRINT \"II\"",
      "      PIXEL X, Y = 9",
      "    ELSE",
      "      PIXEL X, Y = 3",
      "MARK 10, 10, 5, 5 ► 5, 20 ◄ 20, 20 ◄ 20, 5",
      "  PIXEL 10, 10 = 7",
      "MARK 30, 10, 5, 5 ► 5, 20 ◄ 20, 20 ◄ 20, 5",
      "  PIXEL 30, 10 = 7",
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(At(110, 120), 9);  // inside the first I
  EXPECT_EQ(At(101, 120), 3);  // its margin
  EXPECT_EQ(At(130, 120), 9);  // the second I
  EXPECT_EQ(At(119, 120), 3);  // the spacing between them
  EXPECT_EQ(At(10, 10), 7);    // inside the square of the MARK line
  EXPECT_EQ(At(30, 10), 0);    // outside it
}

}  // namespace
}  // namespace quendix
