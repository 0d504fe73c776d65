// Joining video files: ranges joined in order make the bytes of the whole file, an ordinary video
// follows on, and what cannot make a whole file (a gap, an overlap, a range cut short, another
// animation, another palette or version, a damaged or missing file) is refused without writing.
#include "video/video_join.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "video/video_range.h"
#include "video_test_support.h"
#include "platform/machine.h"

namespace quendix {
namespace {

using testing::BlockPicture;
using testing::RampPalette;
using testing::ShowPicture;

constexpr std::uint32_t kAnimation = 0x5eed1234;

class VideoJoinTest : public testing::VideoFolderTest {
 protected:
  // Frames first .. first + count - 1 of the test animation, each its own picture.
  void WriteFrames(const std::string& name, int first, int count, const VideoHeaderTail& tail = {},
                   const ColorChart& palette = RampPalette()) {
    for (int frame = first; frame < first + count; ++frame) {
      ShowPicture(BlockPicture(static_cast<std::uint32_t>(frame) + 1));
      ASSERT_GT(AppendFullFrame(name, TheDisplay().graphics.data(), palette, tail), 0);
    }
  }
  void WriteRange(const std::string& name, int first, int count, std::uint32_t animation = kAnimation) {
    WriteFrames(name, first, count, EncodeVideoRange({first, count, animation}));
  }

  JoinResult Join(const std::vector<std::string>& names) {
    std::vector<JoinInput> inputs;
    for (const std::string& name : names) inputs.push_back({name, name});
    return JoinVideoFiles(inputs, "OUT.VDO");
  }
};

TEST_F(VideoJoinTest, RangesInOrderMakeTheWholeFile) {
  WriteFrames("WHOLE.VDO", 0, 6);
  WriteRange("A.VDO", 0, 2);
  WriteRange("B.VDO", 2, 3);
  WriteRange("C.VDO", 5, 1);
  const JoinResult joined = Join({"A.VDO", "B.VDO", "C.VDO"});
  EXPECT_EQ(joined.problem, "");
  EXPECT_EQ(joined.frames, 6);
  EXPECT_EQ(ReadHostFile("OUT.VDO"), ReadHostFile("WHOLE.VDO"));
  EXPECT_NE(ReadHostFile("A.VDO")[2], 0);  // the ranges themselves carry their mark

  WriteFrames("PLAIN.VDO", 0, 2);  // tells nothing, and is taken for frames 0 and 1
  EXPECT_EQ(Join({"PLAIN.VDO", "B.VDO", "C.VDO"}).problem, "");
  EXPECT_EQ(ReadHostFile("OUT.VDO"), ReadHostFile("WHOLE.VDO"));
}

TEST_F(VideoJoinTest, WhatCannotMakeAWholeFileIsRefused) {
  WriteRange("A.VDO", 0, 2);
  WriteRange("B.VDO", 2, 3);
  WriteRange("C.VDO", 5, 1);
  WriteRange("D.VDO", 6, 1);
  WriteFrames("SHORT.VDO", 2, 2, EncodeVideoRange({2, 3, kAnimation}));
  WriteRange("OTHER.VDO", 2, 3, kAnimation + 1);
  ColorChart palette = RampPalette();
  palette[30] ^= 1;
  WriteFrames("TINTED.VDO", 2, 3, {}, palette);
  std::vector<std::uint8_t> bytes = ReadHostFile("B.VDO");
  bytes[0] = 3;
  WriteHostFile("THIRD.VDO", bytes);
  bytes = ReadHostFile("B.VDO");
  bytes.resize(bytes.size() - 5);
  WriteHostFile("CUT.VDO", bytes);

  const struct {
    std::vector<std::string> files;
    const char* problem;
  } cases[] = {
      {{"A.VDO", "C.VDO"}, "frames 2 to 4 are missing between A.VDO and C.VDO"},
      {{"B.VDO", "C.VDO"}, "frames 0 to 1 are missing in front of B.VDO"},
      {{"A.VDO", "B.VDO", "D.VDO"}, "frame 5 is missing between B.VDO and D.VDO"},
      {{"A.VDO", "B.VDO", "B.VDO"}, "B.VDO and B.VDO both hold frames 2 to 4"},
      {{"A.VDO", "B.VDO", "A.VDO"}, "B.VDO and A.VDO both hold frames 0 to 1"},
      {{"A.VDO", "SHORT.VDO"}, "SHORT.VDO: holds 2 of the 3 frames of its range, frames 2 to 4"},
      {{"A.VDO", "OTHER.VDO"}, "OTHER.VDO: a range of another animation, or of other drawing settings, than A.VDO"},
      {{"A.VDO", "TINTED.VDO"}, "TINTED.VDO: its palette differs from A.VDO's"},
      {{"A.VDO", "THIRD.VDO"}, "THIRD.VDO: Video file error: not a video file of version 2"},
      {{"A.VDO", "CUT.VDO"}, "CUT.VDO: Video frame error: it ends inside a frame"},
      {{"A.VDO", "GONE.VDO"}, "GONE.VDO: File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(Join(c.files).problem, c.problem);
    EXPECT_FALSE(std::filesystem::exists(HostPath("OUT.VDO")));
  }
}

// join reads every frame as a player does: frames info refuses are refused here too.
TEST_F(VideoJoinTest, FramesAPlayerRefusesAreRefusedByTable) {
  WriteRange("A.VDO", 0, 2);
  WriteRange("B.VDO", 2, 3);
  const std::vector<std::uint8_t> whole = ReadHostFile("B.VDO");
  const std::size_t frame0 = 784;
  auto word = [&](std::size_t at) { return static_cast<std::size_t>(whole[at] | whole[at + 1] << 8); };
  const std::size_t frame1 = frame0 + 16 + word(frame0 + 12);
  auto patched = [&](std::size_t at, std::uint16_t value) {
    std::vector<std::uint8_t> bytes = whole;
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    return bytes;
  };
  WriteHostFile("ROWS199.VDO", patched(frame0 + 6, 199));
  WriteHostFile("ROWS201.VDO", patched(frame0 + 6, 201));
  WriteHostFile("WIDTH0.VDO", patched(frame1 + 4, 0));
  // Frame 1 made of rows of two fills of 254 pixels: the run goes past the row's end.
  std::vector<std::uint8_t> fill(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(frame1));
  for (std::uint8_t byte : {0, 0, 0, 0, 0x40, 1, 200, 0, 0, 0, 0, 0, 0xB0, 4, 0, 0}) fill.push_back(byte);
  for (int row = 0; row < 200; ++row) {
    for (std::uint8_t byte : {4, 0, 5, 0xFE, 5, 0xFE}) fill.push_back(byte);
  }
  WriteHostFile("FILL.VDO", fill);
  std::vector<std::uint8_t> empty(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(frame1));
  for (int k = 0; k < 16; ++k) empty.push_back(0);  // a frame of no rows at all
  WriteHostFile("EMPTY.VDO", empty);
  // A video that begins with a delta frame: the first frame taken out of a file of two.
  ShowPicture(BlockPicture(1));
  std::vector<std::uint8_t> previous(TheDisplay().graphics.begin(), TheDisplay().graphics.end());
  ASSERT_GT(AppendFullFrame("TWO.VDO", TheDisplay().graphics.data(), RampPalette()), 0);
  ShowPicture(BlockPicture(2));
  ASSERT_GT(AppendDeltaFrame("TWO.VDO", TheDisplay().graphics.data(), previous.data()), 0);
  std::vector<std::uint8_t> two = ReadHostFile("TWO.VDO");
  const std::size_t second = 784 + 16 + static_cast<std::size_t>(two[784 + 12] | two[784 + 13] << 8);
  two.erase(two.begin() + 784, two.begin() + static_cast<std::ptrdiff_t>(second));
  WriteHostFile("DELTA.VDO", two);

  const struct {
    std::vector<std::string> files;
    const char* problem;
  } cases[] = {
      {{"A.VDO", "ROWS199.VDO"}, "ROWS199.VDO: Video frame error: frame 0 is damaged"},
      {{"A.VDO", "ROWS201.VDO"}, "ROWS201.VDO: Video frame error: frame 0 is damaged"},
      {{"A.VDO", "WIDTH0.VDO"}, "WIDTH0.VDO: Video frame error: frame 1 is damaged"},
      {{"A.VDO", "FILL.VDO"}, "FILL.VDO: Video frame error: frame 1 is damaged"},
      {{"A.VDO", "EMPTY.VDO"}, "EMPTY.VDO: Video frame error: frame 1 is not a whole picture"},
      {{"DELTA.VDO"}, "DELTA.VDO: Video frame error: its first frame is a delta frame, which no video can begin with"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(Join(c.files).problem, c.problem);
    EXPECT_FALSE(std::filesystem::exists(HostPath("OUT.VDO")));
  }
  EXPECT_EQ(Join({"A.VDO", "B.VDO"}).problem, "");  // the sound ones still join
}

TEST_F(VideoJoinTest, OnlyARangeMarkReadsAsARange) {
  EXPECT_FALSE(DecodeVideoRange(VideoHeaderTail{}));  // every ordinary video file
  const VideoRange range{70000, 25, 0xdeadbeef};
  const std::optional<VideoRange> back = DecodeVideoRange(EncodeVideoRange(range));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first, 70000);
  EXPECT_EQ(back->count, 25);
  EXPECT_EQ(back->fingerprint, 0xdeadbeefu);
  EXPECT_FALSE(DecodeVideoRange(EncodeVideoRange({3, 0, 1})));
  EXPECT_FALSE(DecodeVideoRange(EncodeVideoRange({-1, 4, 1})));
}

// A mark whose frames run past the largest frame number names no frames of any animation: the
// messages about it would count past the end of a whole number.
TEST_F(VideoJoinTest, ARangePastTheLastFrameNumberIsNoRange) {
  const struct {
    std::int32_t first, count;
    bool range;
  } cases[] = {
      {INT32_MAX - 1, 1, true},
      {0, INT32_MAX, true},
      {INT32_MAX - 1, 2, false},
      {INT32_MAX, INT32_MAX, false},
      {1, INT32_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ":" + std::to_string(c.count));
    EXPECT_EQ(DecodeVideoRange(EncodeVideoRange({c.first, c.count, 7})).has_value(), c.range);
  }
  std::ifstream in(std::string(QUENDIX_SOURCE_DIR) + "/tests/fixtures/range_past_last_frame_number.vdo", std::ios::binary);
  WriteHostFile("FAR.VDO", std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  VideoHeaderTail tail{};
  ASSERT_TRUE(ReadVideoHeaderTail("FAR.VDO", tail));
  EXPECT_EQ(tail[0], 'F');
  EXPECT_FALSE(DecodeVideoRange(tail));
  WriteRange("A.VDO", 0, 2);
  EXPECT_NE(Join({"A.VDO", "FAR.VDO"}).problem, "");  // its frames are damaged: nothing is written
  EXPECT_FALSE(std::filesystem::exists(HostPath("OUT.VDO")));
}

}  // namespace
}  // namespace quendix
