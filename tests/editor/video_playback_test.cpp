// The Video Playback screen on a headless machine: the info boxes, step mode across batches,
// the keys that leave, and the failures of the frame count.
#include "editor/video_playback.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"
#include "vga/graphics_mode.h"
#include "vga/graphics_text.h"
#include "video/video_file.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

constexpr int kStatusColour = 250;

// The colour of frame n: every frame of the test videos fills the screen with its own colour.
int FrameColour(int n) { return 1 + n % 240; }

ColorChart VideoPalette() {
  ColorChart chart{};
  for (int i = 0; i < 768; ++i) chart[i] = static_cast<std::uint8_t>((i * 7) % 64);
  return chart;
}

class VideoPlaybackTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SystemConfig changed = DefaultTestConfiguration();
    SetFieldText(changed.settings[kSettingObjectColor], std::to_string(kStatusColour));
    WriteConfiguration(changed);
    // A clock that stands still: running play shows no frame, so every step starts at frame 0.
    OverrideMonotonicTime([] { return std::int64_t{1'000'000}; });
    ObserveEachWait([this] { Observe(); });
    SetTextMode(*config);
  }
  // A video of full frames, frame n in FrameColour(n).
  void WriteVideo(const std::string& name, int frames) {
    const std::string path = "C:\\VIDEO\\" + name + ".VDO";
    for (int n = 0; n < frames; ++n) {
      ClearGraphicsScreen(FrameColour(n));
      ASSERT_GT(AppendFullFrame(path, TheDisplay().graphics.data(), VideoPalette()), 0);
    }
    ClearGraphicsScreen(0);
  }
  // True when the text is drawn in the status colour at (x, y) and the pixels around its
  // glyphs are not.
  static bool GraphicsTextShown(int x, int y, const std::string& text) {
    std::array<std::uint8_t, kGraphicsMemoryBytes> screen = TheDisplay().graphics;
    TheDisplay().graphics.fill(0);
    DrawGraphicsText(x, y, 1, text);
    std::array<std::uint8_t, kGraphicsMemoryBytes> mask = TheDisplay().graphics;
    TheDisplay().graphics = screen;
    // The glyphs, and the cell after them, which must be empty.
    for (int row = y; row < y + 7; ++row) {
      for (int column = x; column < x + 6 * static_cast<int>(text.size()) + 6; ++column) {
        const int offset = row * kScreenWidth + column;
        if ((mask[offset] != 0) != (screen[offset] == kStatusColour)) return false;
      }
    }
    return true;
  }
  // At each wait in step mode: the frame's number from the status line and the frame's colour.
  void Observe() {
    if (TheDisplay().mode == DisplayMode::Text) {
      if (FindOnRow(10, "Playback Video File") > 0) ++chooserWaits;
      std::string box = RowText(40, 30, 75);
      for (const char* text : {"Videofile", "frames", "File version error", "File not found", "Video frame error"}) {
        if (box.find(text) != std::string::npos) {
          messages.insert(box.substr(box.find_first_not_of(' '), box.find_last_not_of(' ') - box.find_first_not_of(' ') + 1));
        }
      }
      return;
    }
    const auto& graphics = TheDisplay().graphics;
    if (graphics[0] != kStatusColour || graphics[kGraphicsMemoryBytes - 1] != kStatusColour) {
      ++runningWaits;
      return;
    }
    int frame = -1;
    for (int n = 0; n < 1000 && frame < 0; ++n) {
      if (GraphicsTextShown(125, 2, "FRAME: " + std::to_string(n))) frame = n;
    }
    stepFrames.push_back(frame);
    stepColours.push_back(graphics[100 * kScreenWidth + 160]);
    videoShown = GraphicsTextShown(2, 2, "VIDEO: CLIP");
  }
  void ChooseClip() {
    HeadlessType("clip");
    HeadlessKey(kKeyEnter);  // the chooser's name
    HeadlessKey(kKeyEnter);  // "Videofile CLIP"
    HeadlessKey(kKeyEnter);  // the frame count
  }

  std::set<std::string> messages;
  std::vector<int> stepFrames;
  std::vector<int> stepColours;
  bool videoShown = false;
  int runningWaits = 0;
  int chooserWaits = 0;
};

TEST_F(VideoPlaybackTest, InfoBoxesThenPlayAndEscLeavesWithTheScreenRestored) {
  WriteVideo("CLIP", 3);
  SetCell(40, 25, 'M', 0x1F);
  ChooseClip();
  HeadlessKey(kKeyEsc);  // while it runs
  VideoPlayback(*config);

  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_EQ(messages, (std::set<std::string>{"Videofile CLIP", "3 frames 3600 bytes"}));
  EXPECT_EQ(runningWaits, 1);
  EXPECT_EQ(chooserWaits, 5);  // four letters and Enter
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_EQ(CharAt(40, 25), 'M');
  EXPECT_EQ(AttrAt(40, 25), 0x1F);
  EXPECT_EQ(WindowDepth(), 0);
  EXPECT_EQ(*config->colours.colorChart, VideoPalette());  // the video's palette stays in memory
}

struct StepCase {
  const char* what;
  int frames;
  std::vector<std::uint8_t> keys;  // in graphics mode; extended keys by scan code
  std::vector<int> shownFrames;    // the FRAME number at each step
};

// Down in step mode runs on from batch to batch with FRAME counting on, and from the last
// batch back to the first with FRAME at 0 again; a video of one batch wraps in it.
TEST_F(VideoPlaybackTest, StepModeAcrossBatches) {
  const StepCase cases[] = {
      {"one batch", 3, {kKeyDown, kKeyDown, kKeyDown, kKeyDown}, {0, 1, 2, 0}},
      {"exactly one full batch", 200, {kKeyDown, kKeyUp, kKeyDown, kKeyDown}, {0, 199, 0, 1}},
      {"two batches", 202, {kKeyDown, kKeyUp, kKeyDown, kKeyDown, kKeyDown, kKeyDown}, {0, 199, 200, 201, 0, 1}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteDosFile("C:\\VIDEO\\CLIP.VDO");
    WriteVideo("CLIP", c.frames);
    stepFrames.clear();
    stepColours.clear();
    ChooseClip();
    for (std::uint8_t key : c.keys) HeadlessExtendedKey(key);
    HeadlessKey(kKeyEsc);
    VideoPlayback(*config);

    EXPECT_EQ(HeadlessPendingEvents(), 0u);
    EXPECT_EQ(stepFrames, c.shownFrames);
    std::vector<int> colours;
    for (int frame : c.shownFrames) colours.push_back(FrameColour(frame));
    EXPECT_EQ(stepColours, colours);
    EXPECT_TRUE(videoShown);
  }
}

// A video of one frame opens in step mode, and Right, Left and Enter keep it there.
TEST_F(VideoPlaybackTest, OneFrameVideoStaysInStepMode) {
  WriteVideo("CLIP", 1);
  ChooseClip();
  HeadlessExtendedKey(kKeyRight);
  HeadlessExtendedKey(kKeyLeft);
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEsc);
  VideoPlayback(*config);

  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_EQ(runningWaits, 0);
  EXPECT_EQ(stepFrames, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(stepColours, (std::vector<int>{1, 1, 1, 1}));
}

// A key other than Enter, the arrows and Esc goes back to the chooser, in step mode and while
// running; Esc in the chooser then leaves.
TEST_F(VideoPlaybackTest, OtherKeysReturnToTheChooser) {
  WriteVideo("CLIP", 3);
  ChooseClip();
  HeadlessType("q");  // while running
  ChooseClip();
  HeadlessExtendedKey(kKeyDown);
  HeadlessExtendedKey(kKeyF1);  // in step mode
  HeadlessKey(kKeyEsc);         // the chooser's name field
  VideoPlayback(*config);

  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_EQ(runningWaits, 2);
  EXPECT_EQ(stepFrames, (std::vector<int>{0}));
  EXPECT_EQ(chooserWaits, 11);
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
}

// Leaving step mode on a delta frame leaves the picture as the frames made it: the status line
// and the frame round the screen are gone, also where the delta frame does not reach.
TEST_F(VideoPlaybackTest, StepModeLeavesNoStatusLineBehind) {
  ClearGraphicsScreen(3);
  ASSERT_GT(AppendFullFrame("C:\\VIDEO\\CLIP.VDO", TheDisplay().graphics.data(), VideoPalette()), 0);
  std::vector<std::uint8_t> previous(TheDisplay().graphics.begin(), TheDisplay().graphics.end());
  for (int y = 80; y < 120; ++y) {
    for (int x = 100; x < 200; ++x) TheDisplay().graphics[y * kScreenWidth + x] = 7;
  }
  ASSERT_GT(AppendDeltaFrame("C:\\VIDEO\\CLIP.VDO", TheDisplay().graphics.data(), previous.data()), 0);
  std::vector<std::uint8_t> expected(TheDisplay().graphics.begin(), TheDisplay().graphics.end());
  std::vector<std::uint8_t> afterStepping;
  ObserveEachWait([&] {
    if (TheDisplay().mode == DisplayMode::Graphics && stepColours.size() == 2 && afterStepping.empty()) {
      afterStepping.assign(TheDisplay().graphics.begin(), TheDisplay().graphics.end());
    }
  });
  ChooseClip();
  HeadlessExtendedKey(kKeyDown);   // step mode: frame 0
  HeadlessExtendedKey(kKeyDown);   // frame 1, the delta
  HeadlessExtendedKey(kKeyRight);  // running again
  HeadlessKey(kKeyEsc);
  VideoPlayback(*config);

  EXPECT_EQ(stepColours, (std::vector<int>{3, 7}));
  ASSERT_EQ(afterStepping.size(), expected.size());
  EXPECT_TRUE(afterStepping == expected);
}

TEST_F(VideoPlaybackTest, CountFailuresEndTheScreen) {
  struct Case {
    const char* what;
    std::string bytes;  // the file CLIP.VDO, or none when empty
    const char* message;
    bool plays;
  };
  std::string damaged;
  {
    WriteVideo("GOOD", 3);
    damaged = ReadHostFile("VIDEO/GOOD.VDO");
    damaged.resize(damaged.size() - 10);  // the third frame cut short
  }
  std::string version = damaged;
  version[0] = 3;
  const Case cases[] = {
      {"missing", "", "File not found", false},
      {"another version", version, "File version error", false},
      {"damaged", damaged, "Video frame error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    runningWaits = 0;
    DeleteDosFile("C:\\VIDEO\\CLIP.VDO");
    if (!c.bytes.empty()) WriteHostFile("VIDEO/CLIP.VDO", c.bytes);
    HeadlessType("clip");
    HeadlessKey(kKeyEnter);
    HeadlessKey(kKeyEnter);  // the message
    if (c.plays) {
      HeadlessKey(kKeyEnter);  // "Videofile CLIP"
      HeadlessKey(kKeyEnter);  // "2 frames 2400 bytes"
      HeadlessKey(kKeyEsc);    // while running
    }
    VideoPlayback(*config);
    EXPECT_EQ(HeadlessPendingEvents(), 0u);
    EXPECT_EQ(messages.count(c.message), 1u);
    EXPECT_EQ(runningWaits, c.plays ? 1 : 0);
    if (c.plays) {
      EXPECT_EQ(messages.count("2 frames 2400 bytes"), 1u);
    }
  }
}

// A frame whose length is whole but whose rows are not is found only when the frames are
// read for playing: it is reported, and the frames before it still play.
TEST_F(VideoPlaybackTest, AFrameWithDamagedRowsIsReportedAndTheFramesBeforeItPlay) {
  struct Case {
    int damagedFrame;
    bool plays;
  };
  constexpr int kFrameBytes = 1200;  // a full frame of one colour
  for (const Case& c : {Case{0, false}, Case{2, true}}) {
    SCOPED_TRACE(c.damagedFrame);
    messages.clear();
    runningWaits = 0;
    chooserWaits = 0;
    WriteVideo("CLIP", 3);
    std::string bytes = ReadHostFile("VIDEO/CLIP.VDO");
    const std::size_t rows = kVideoFramesOffset + kFrameHeaderBytes * (c.damagedFrame + 1) + kFrameBytes * c.damagedFrame;
    bytes[rows] = bytes[rows + 1] = '\xFF';  // the first row claims 65535 bytes
    WriteHostFile("VIDEO/CLIP.VDO", bytes);
    ChooseClip();
    HeadlessKey(kKeyEnter);  // "Video frame error"
    HeadlessKey(kKeyEsc);    // while the sound frames run, or in the chooser shown again
    VideoPlayback(*config);
    EXPECT_EQ(HeadlessPendingEvents(), 0u);
    EXPECT_EQ(messages.count("3 frames 3600 bytes"), 1u);
    EXPECT_EQ(messages.count("Video frame error"), 1u);
    EXPECT_EQ(runningWaits, c.plays ? 1 : 0);
    EXPECT_EQ(chooserWaits, c.plays ? 5 : 6) << "an unplayable video goes back to the chooser";
    DeleteDosFile("C:\\VIDEO\\CLIP.VDO");
  }
}

}  // namespace
}  // namespace quendix
