// Frame scripts and video files: LOAD, OVERLAY, SAVE with delta frames, DELETE, the chart
// statements, checked by the frames the files decode to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "frames/frame_script_fixture.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/mouse.h"
#include "video/video_test_support.h"

namespace quendix {
namespace {

class FrameVideoTest : public FrameScriptTest {
 protected:
  void SetUp() override {
    FrameScriptTest::SetUp();
    source = testing::BlockPicture(7);
    WriteVideo("SRC", source);
    spot = testing::DiscPicture(100, 80, 20);
    WriteVideo("SPOT", spot);
  }
  // A screen of one colour with the spot's disc over it.
  Picture SpotOver(int colour) const {
    Picture picture(kGraphicsMemoryBytes, static_cast<std::uint8_t>(colour));
    for (int i = 0; i < kGraphicsMemoryBytes; ++i) {
      if (spot[i] != 0) picture[i] = spot[i];
    }
    return picture;
  }
  // The picture moved by n pixels along the 64000 bytes, 0 where nothing comes in.
  static Picture Moved(const Picture& picture, int n) {
    Picture moved(kGraphicsMemoryBytes, 0);
    for (int i = 0; i < kGraphicsMemoryBytes; ++i) {
      if (i - n >= 0 && i - n < kGraphicsMemoryBytes) moved[i] = picture[i - n];
    }
    return moved;
  }
  Picture source;
  Picture spot;
};

TEST_F(FrameVideoTest, LoadShowsAFrameAndOverlayKeepsWhatColourZeroCovers) {
  EXPECT_EQ(Run({"LOAD \"SRC\" FRAME 0"}), 0);
  EXPECT_EQ(Screen(), source);

  Picture disc = testing::DiscPicture(160, 100, 50);
  WriteVideo("DISC", disc);
  EXPECT_EQ(Run({"SCREEN 9", "OVERLAY \"DISC\" FRAME 0"}), 0);
  Picture expected(kGraphicsMemoryBytes, 9);
  for (int i = 0; i < kGraphicsMemoryBytes; ++i) {
    if (disc[i] != 0) expected[i] = disc[i];
  }
  EXPECT_EQ(Screen(), expected);

  EXPECT_EQ(Run({"LOAD \"SRC\" FRAME 1"}), kErrorVideoFrame);  // the file has one frame
}

// Three delta saves to one file give one full frame and two deltas; a second run starts with
// a full frame again. Every frame decodes to the picture that was saved.
TEST_F(FrameVideoTest, DeltaSavesWriteOneFullFrameThenDeltas) {
  const std::vector<std::string> script = {
      "LOAD \"SRC\" FRAME 0", "SAVE \"OUT\" DELTA", "MOVE 10, 0", "SAVE \"OUT\" DELTA", "MOVE 0, 5", "SAVE \"OUT\" DELTA",
  };
  ASSERT_EQ(Run(script), 0);
  ASSERT_EQ(Run(script), 0);
  std::vector<bool> full;
  std::vector<Picture> frames = DecodeVideo("OUT", &full);
  EXPECT_EQ(full, (std::vector<bool>{true, false, false, true, false, false}));
  const Picture second = Moved(source, 10), third = Moved(second, -5 * 320);
  EXPECT_EQ(frames, (std::vector<Picture>{source, second, third, source, second, third}));
}

// A plain SAVE to the file of the delta saves is the picture the next delta builds on, so the
// file decodes to what was saved; a plain SAVE to another file changes nothing for them.
TEST_F(FrameVideoTest, PlainSaveBetweenDeltaSaves) {
  ASSERT_EQ(Run({"LOAD \"SRC\" FRAME 0", "SAVE \"OUT\" DELTA", "MOVE 3, 0", "SAVE \"OUT\"", "SAVE \"OTHER\"",
                 "MOVE 0, 2", "SAVE \"OUT\" DELTA", "MOVE 1, 0", "SAVE \"OTHER\"", "SAVE \"OUT\" DELTA"}),
            0);
  std::vector<bool> full;
  std::vector<Picture> frames = DecodeVideo("OUT", &full);
  const Picture second = Moved(source, 3), third = Moved(second, -640), fourth = Moved(third, 1);
  EXPECT_EQ(full, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(frames, (std::vector<Picture>{source, second, third, fourth}));
  EXPECT_EQ(DecodeVideo("OTHER"), (std::vector<Picture>{second, fourth}));
}

// After DELETE of the delta file the next delta save starts a new file with a full frame.
TEST_F(FrameVideoTest, DeleteStartsTheDeltaFileAfresh) {
  ASSERT_EQ(Run({"SCREEN 4", "SAVE \"OUT\" DELTA", "DELETE \"OUT\"", "SCREEN 6", "SAVE \"OUT\" DELTA",
                 "OVERLAY \"SPOT\" FRAME 0", "SAVE \"OUT\" DELTA"}),
            0);
  std::vector<bool> full;
  std::vector<Picture> frames = DecodeVideo("OUT", &full);
  EXPECT_EQ(full, (std::vector<bool>{true, false}));
  EXPECT_EQ(frames, (std::vector<Picture>{Picture(kGraphicsMemoryBytes, 6), SpotOver(6)}));
  EXPECT_EQ(Run({"DELETE \"OUT\"", "DELETE \"NEVER\""}), 0);
  EXPECT_FALSE(HostFileExists("VIDEO/OUT.VDO"));
}

// A delta save whose full frame did not reach the file is not built on: while a failed run's
// code waits (FAST goes on), no delta lands in the file against a picture it never got.
TEST_F(FrameVideoTest, UnwrittenFullFrameIsNotBuiltOn) {
  ASSERT_EQ(Run({"SCREEN 4", "SAVE \"OUT\""}), 0);
  EXPECT_EQ(Run({"FAST", "LOAD \"NONE\" FRAME 0", "SCREEN 6", "SAVE \"OUT\" DELTA", "OVERLAY \"SPOT\" FRAME 0",
                 "SAVE \"OUT\" DELTA"}),
            kErrorFileNotFound);
  EXPECT_EQ(DecodeVideo("OUT"), (std::vector<Picture>{Picture(kGraphicsMemoryBytes, 4)}));
}

TEST_F(FrameVideoTest, MoveShiftsThePictureAcrossRowEnds) {
  struct Case {
    const char* move;
    int shift;
  };
  for (Case c : {Case{"MOVE 1, 0", 1}, Case{"MOVE 0, 1", -320}, Case{"MOVE -3, -2", 637}, Case{"MOVE 319, 199", -63361},
                 Case{"MOVE 0.9, -0.9", 0}}) {
    SCOPED_TRACE(c.move);
    ASSERT_EQ(Run({"LOAD \"SRC\" FRAME 0", c.move}), 0);
    EXPECT_EQ(Screen(), Moved(source, c.shift));
  }
  // One pixel right: column 319 of each row lands in column 0 of the next, offset 0 is cleared.
  ASSERT_EQ(Run({"LOAD \"SRC\" FRAME 0", "MOVE 1, 0"}), 0);
  EXPECT_EQ(Screen()[0], 0);
  EXPECT_EQ(Screen()[320], source[319]);
  // One row up: the bottom row is cleared.
  ASSERT_EQ(Run({"LOAD \"SRC\" FRAME 0", "MOVE 0, 1"}), 0);
  const Picture moved = Screen();
  EXPECT_EQ(Picture(moved.end() - 320, moved.end()), Picture(320, 0));
}

TEST_F(FrameVideoTest, ChangeAndFilterOnTheScreen) {
  ASSERT_EQ(Run({"SCREEN 3", "CHANGE 3 TO 300"}), 0);  // colours are bytes: 300 is 44
  EXPECT_EQ(Screen(), Picture(kGraphicsMemoryBytes, 44));
  // A lone pixel of colour 40 (group 2) between two of colour 70 takes their colour when
  // every group or its own is smoothed, and stays under another group's filter.
  Picture lone(kGraphicsMemoryBytes, 0);
  lone[50 * 320 + 10] = lone[50 * 320 + 12] = 70;
  lone[50 * 320 + 11] = 40;
  WriteVideo("LONE", lone);
  struct Case {
    const char* filter;
    int colour;
  };
  for (Case c : {Case{"FILTER", 70}, Case{"FILTER 2", 70}, Case{"FILTER 4", 40}, Case{"FILTER 20", 40}}) {
    SCOPED_TRACE(c.filter);
    ASSERT_EQ(Run({"LOAD \"LONE\" FRAME 0", c.filter}), 0);
    EXPECT_EQ(Screen()[50 * 320 + 11], c.colour);
  }
}

TEST_F(FrameVideoTest, ChartStatementsChangeTheSystemChartAndTheScreen) {
  ColorChart before = *config->colours.colorChart;
  ASSERT_EQ(Run({"CHART 5 = 63, 0, 0"}), 0);
  EXPECT_EQ(*config->colours.colorChart, before);  // the text colours 0 to 15 are kept
  ASSERT_EQ(Run({"CHART 16 = 63, 0, 0"}), 0);
  EXPECT_EQ(TheDisplay().dac[16].red, 63);
  EXPECT_EQ(TheDisplay().dac[16].green, 0);
  EXPECT_EQ((*config->colours.colorChart)[48], 63);
  ASSERT_EQ(Run({"CHART 17 = 64 + 5, 300, -1"}), 0);  // what the DAC shows: the low 6 bits
  EXPECT_EQ((*config->colours.colorChart)[51], 5);
  EXPECT_EQ((*config->colours.colorChart)[52], 300 & 63);
  EXPECT_EQ((*config->colours.colorChart)[53], 63);
  ASSERT_EQ(Run({"CHART 16 TO R, G, B", "CHART 200 = R, G + 1, B + 2"}), 0);
  EXPECT_EQ((*config->colours.colorChart)[600], 63);
  EXPECT_EQ((*config->colours.colorChart)[601], 1);
  EXPECT_EQ((*config->colours.colorChart)[602], 2);
}

TEST_F(FrameVideoTest, LoadChartTakesTheVideoPaletteAndSaveChartWritesIt) {
  ColorChart palette = testing::RampPalette();
  ColorChart system = *config->colours.colorChart;
  *config->colours.colorChart = palette;
  WriteVideo("PAL", source);
  *config->colours.colorChart = system;
  ASSERT_EQ(Run({"LOADCHART \"PAL\""}), 0);
  EXPECT_EQ(*config->colours.colorChart, palette);
  EXPECT_EQ(TheDisplay().dac[200].green, palette[601] & 63);
  EXPECT_EQ(ReadHostFile("QUENDIX.RGB"), std::string(system.begin(), system.end()));
  ASSERT_EQ(Run({"SAVECHART"}), 0);
  EXPECT_EQ(ReadHostFile("QUENDIX.RGB"), std::string(palette.begin(), palette.end()));

  std::string other = ReadHostFile("VIDEO/PAL.VDO");
  other[0] = 3;
  WriteHostFile("VIDEO/OLD.VDO", other);
  EXPECT_EQ(Run({"LOADCHART \"OLD\""}), kErrorVideoFrame);
}

TEST_F(FrameVideoTest, ColorChartRunsTheEditorOverThePicture) {
  int calls = 0;
  hooks.editColorChart = [&](ColorChart& chart) {
    ++calls;
    chart[3 * 77] = 1;
    TheDisplay().graphics.fill(15);  // the editor draws its own screen
    return 77;
  };
  ASSERT_EQ(Run({"LOAD \"SRC\" FRAME 0", "COLORCHART K", "CHART K TO R, G, B", "CHART 100 = R + 10, 0, 0"}), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Screen(), source);
  EXPECT_EQ((*config->colours.colorChart)[300], 11);
}

// A picture too busy to compress into one record (one pixel of colour 1 before every two of
// colour 2 takes 4 bytes for 3 pixels) still comes back after the chart editor.
TEST_F(FrameVideoTest, ColorChartKeepsAPictureThatDoesNotCompress) {
  hooks.editColorChart = [](ColorChart&) {
    TheDisplay().graphics.fill(15);
    return 77;
  };
  ASSERT_EQ(Run({"FAST", "SCREEN 2", "FOR Y = 0 TO 199", "  FOR X = 0 TO 319 STEP 3", "    PIXEL X, Y = 1", "NORMAL",
                 "COLORCHART K"}),
            0);
  Picture busy(kGraphicsMemoryBytes, 2);
  for (int i = 0; i < kGraphicsMemoryBytes; ++i) {
    if (i % 320 % 3 == 0) busy[i] = 1;
  }
  EXPECT_EQ(Screen(), busy);
}

TEST_F(FrameVideoTest, MousePaintsWithTheLeftButtonAndPicksWithTheRight) {
  // Start at (10, 20) from the bottom: driver position (20, 179). Motion moves in mickeys:
  // 4 a unit across and 8 a unit down at the painter's ratio.
  HeadlessMouseButton(0, true);  // paints (10, 179) in colour 12
  HeadlessMouseMotion(8, 0);     // to driver x 22: pixel 11
  HeadlessMouseButton(0, false);
  HeadlessMouseMotion(0, -80);   // up 10 rows: (11, 169)
  HeadlessMouseButton(1, true);  // picks the colour there
  HeadlessMouseButton(1, false);
  HeadlessKey(13);
  ASSERT_EQ(Run({"SCREEN 2", "CHART 30 TO A, B, C", "X = 10", "Y = 20", "K = 12", "MOUSE X, Y COLOR K", "FLOAT R[3]",
                 "R[0] = X", "R[1] = Y", "R[2] = K", "WRITE \"RES\" FLOAT R"}),
            0);
  EXPECT_EQ(Screen()[179 * 320 + 10], 12);
  EXPECT_EQ(Screen()[179 * 320 + 11], 12);
  EXPECT_EQ(ReadNumbers("RES"), (std::vector<float>{11, 30, 2}));
  EXPECT_FALSE(MousePointerVisible());
}

TEST_F(FrameVideoTest, MouseEscStopsAndNoMouseIsRefused) {
  HeadlessKey(27);
  EXPECT_EQ(Run({"FAST", "MOUSE X, Y COLOR K", "SAVE \"NEVER\""}), 27);
  EXPECT_FALSE(HostFileExists("VIDEO/NEVER.VDO"));

  ResetConsole();
  TheMouse().hardwarePresent = false;
  EXPECT_EQ(Run({"MOUSE X, Y COLOR K"}), kErrorFailure);
  EXPECT_EQ(config->errors.context, "Mouse not detected");
}

TEST_F(FrameVideoTest, DataFilesGoToTheWorkDirectory) {
  ASSERT_EQ(Run({"FLOAT A[2]", "A[0] = 4", "A[1] = 0.25", "WRITE \"NUMS\" FLOAT A", "READ \"NUMS\" FLOAT B[2]",
                 "WRITE \"COPY\" FLOAT B"}),
            0);
  EXPECT_EQ(ReadHostFile("WORK/COPY.DAT"), "4\r\n0.25");
}

}  // namespace
}  // namespace quendix
