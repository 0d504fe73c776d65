// Damaged video files: every reader refuses them with a code and never reads or writes outside.
#include <random>

#include <gtest/gtest.h>

#include "core/error_code.h"
#include "video/video_file.h"
#include "video/video_reader.h"
#include "video/video_test_support.h"
#include "platform/machine.h"

namespace quendix {
namespace {

using testing::BlockPicture;
using testing::DiscPicture;
using testing::PendingCode;
using testing::RampPalette;
using testing::ShowPicture;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPath = "C:\\HURT.VDO";

// Supplies an intact three-frame file and a run through the readers that accepts any orderly
// refusal. The tests damage a copy of the bytes and look for codes outside the allowed set.
class DamagedVideoTest : public testing::VideoFolderTest {
 protected:
  // A sound file of three frames (full, delta, delta) written by the real writers.
  Bytes SoundVideo() {
    ShowPicture(DiscPicture(100, 100, 30));
    AppendFullFrame(kPath, TheDisplay().graphics.data(), RampPalette());
    // The second picture is kept because it is used twice: it is written as a delta against the
    // disc, and it is then the reference for the third frame. Each delta needs the picture shown
    // just before it.
    const testing::Picture second = BlockPicture(4);
    ShowPicture(second);
    AppendDeltaFrame(kPath, TheDisplay().graphics.data(), DiscPicture(100, 100, 30).data());
    ShowPicture(DiscPicture(120, 100, 30));
    AppendDeltaFrame(kPath, TheDisplay().graphics.data(), second.data());
    EXPECT_EQ(PendingCode(), -1);
    Bytes bytes = ReadHostFile("HURT.VDO");
    // Only the bytes are handed on. With the file gone, each test starts from what it writes
    // itself.
    DeleteDosFile(kPath);
    return bytes;
  }

  // Runs every reader over the file; each must succeed or leave one of the allowed codes.
  void ReadEverything(const Bytes& file, const char* what) {
    WriteHostFile("HURT.VDO", file);
    auto expectCode = [&](const char* reader) {
      // A code of -1 means that nothing is pending, which is allowed because some damage leaves a
      // file that still reads.
      const int code = PendingCode();
      EXPECT_TRUE(code == -1 || code == kErrorVideoFrame || code == kErrorFileNotFound) << what << ": " << reader
                                                                                       << " left " << code;
      // The first pending code stays in place, so without this reset one reader's failure would be
      // charged to the next.
      ResetConsole();
    };
    ResetConsole();
    ColorChart chart{};
    ReadVideoHeader(chart, kPath);
    expectCode("ReadVideoHeader");
    std::int32_t bytes = 0;
    const int count = CountVideoFrames(kPath, bytes);
    EXPECT_GE(count, -1) << what;
    expectCode("CountVideoFrames");
    // The intact file has frames 0 to 2, so numbers 3 and 4 also ask for frames past its end.
    for (int n = 0; n < 5; ++n) {
      FrameRecordHandle frame = ReadVideoFrame(kPath, n);
      // A record that was accepted is drawn as well, so damage that passes the reading checks
      // still goes through the drawing code.
      if (frame) ShowFrameRecord(*frame, TheDisplay().graphics.data());
      expectCode("ReadVideoFrame");
    }
    VideoReader reader;
    if (OpenVideoReader(reader, kPath, chart) == VideoOpenResult::Opened) {
      VideoPicture picture{};
      // Starting as Drawn lets the loop make its first call; it ends at the end of the file or at
      // the first failure.
      FrameReadResult read{FrameReadStatus::Drawn, 0};
      while (read.status == FrameReadStatus::Drawn) read = DecodeNextVideoFrame(reader, picture);
      if (read.status == FrameReadStatus::Failed) {
        EXPECT_EQ(read.code, PendingCode()) << what << ": the code returned is the code raised";
      } else {
        EXPECT_EQ(read.code, 0);
        EXPECT_EQ(PendingCode(), -1) << what << ": the end of the file raises nothing";
      }
      expectCode("DecodeNextVideoFrame");
    }
  }

  static void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
    // The low byte goes first: 70000 is 0x11170 and is stored as 70 11 01 00.
    for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
  }
};

TEST_F(DamagedVideoTest, EveryTruncationIsRefusedCleanly) {
  const Bytes sound = SoundVideo();
  // Below 900 bytes every length is tried, which covers the 784 bytes ahead of the frames, the
  // first frame's 16-byte header and the start of its data. After that every seventh length keeps
  // the run short.
  for (std::size_t size = 0; size < sound.size(); size += size < 900 ? 1 : 7) {
    ReadEverything(Bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(size)), "truncated");
  }
  // Cut inside the last frame: the count stops before it with 22, that frame cannot be read.
  WriteHostFile("HURT.VDO", Bytes(sound.begin(), sound.end() - 1));
  ResetConsole();
  std::int32_t bytes = 0;
  EXPECT_EQ(CountVideoFrames(kPath, bytes), 2);
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  ResetConsole();
  // Frame 1 lies wholly before the cut and must still be readable; only the last frame is lost.
  EXPECT_TRUE(ReadVideoFrame(kPath, 1));
  EXPECT_FALSE(ReadVideoFrame(kPath, 2));
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
}

// The sequential reader tells a file that ends from a frame that is cut off, and returns the code
// of its own failure even when a key was already waiting.
TEST_F(DamagedVideoTest, TheReaderTellsTheEndOfTheFileFromDamage) {
  const Bytes sound = SoundVideo();
  struct Case {
    Bytes file;
    FrameReadStatus last;
    int code;
    int keyWaiting;  // pushed before the last read, -1 for none
  } cases[] = {
      {sound, FrameReadStatus::EndOfFile, 0, -1},
      {Bytes(sound.begin(), sound.end() - 1), FrameReadStatus::Failed, kErrorVideoFrame, -1},
      {Bytes(sound.begin(), sound.end() - 1), FrameReadStatus::Failed, kErrorVideoFrame, 'x'},
  };
  for (const Case& c : cases) {
    WriteHostFile("HURT.VDO", c.file);
    ResetConsole();
    VideoReader reader;
    ColorChart chart{};
    ASSERT_EQ(OpenVideoReader(reader, kPath, chart), VideoOpenResult::Opened);
    VideoPicture picture{};
    EXPECT_EQ(DecodeNextVideoFrame(reader, picture).status, FrameReadStatus::Drawn);
    EXPECT_EQ(DecodeNextVideoFrame(reader, picture).status, FrameReadStatus::Drawn);
    const bool complete = c.last == FrameReadStatus::EndOfFile;
    // The complete file has a third frame to draw before its end is reached, while in the cut file
    // the third read is already the one that fails.
    if (complete) {
      EXPECT_EQ(DecodeNextVideoFrame(reader, picture).status, FrameReadStatus::Drawn);
    }
    // With 'x' waiting, the pending code remains 'x', while the result still carries
    // kErrorVideoFrame. A caller must therefore take the failure from the result and not from the
    // console.
    if (c.keyWaiting >= 0) PushKey(c.keyWaiting);
    // Neither the end of the file nor a failed frame may leave a half-drawn picture, so the last
    // good one is kept for comparison.
    const VideoPicture before = picture;
    const FrameReadResult last = DecodeNextVideoFrame(reader, picture);
    EXPECT_EQ(last.status, c.last);
    EXPECT_EQ(last.code, c.code);
    EXPECT_EQ(PendingCode(), c.keyWaiting >= 0 ? c.keyWaiting : complete ? -1 : c.code) << "the first code stays";
    EXPECT_EQ(picture, before) << "the picture is unchanged";
  }
}

TEST_F(DamagedVideoTest, RandomBytesAfterTheHeaderAreRefusedCleanly) {
  const Bytes sound = SoundVideo();
  // The fixed seed produces the same bytes on each run, so a failing trial can be repeated.
  std::mt19937 random(17);
  for (int trial = 0; trial < 150; ++trial) {
    Bytes file(sound.begin(), sound.begin() + 784);
    file.resize(784 + random() % 3000);
    for (std::size_t i = 784; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(random());
    // The size check keeps the header writes inside the vector, since a file may be resized to as
    // little as 784 bytes.
    if (trial % 2 == 0 && file.size() >= 800) {  // a plausible frame header over random data
      // Read low byte first, these pairs are 320 and 200.
      file[784 + 4] = 0x40, file[784 + 5] = 1, file[784 + 6] = 200, file[784 + 7] = 0;
      PutInt32(file, 784 + 8, 0);
      // The length matches the data that really follows the 16-byte header, so the damage is met
      // in the frame's content and not already at the length.
      PutInt32(file, 784 + 12, static_cast<std::int32_t>(file.size() - 800));
    }
    ReadEverything(file, "random frames");
  }
}

TEST_F(DamagedVideoTest, CorruptedBytesInsideFramesAreRefusedCleanly) {
  const Bytes sound = SoundVideo();
  std::mt19937 random(23);
  for (int trial = 0; trial < 150; ++trial) {
    Bytes file = sound;
    const int flips = 1 + static_cast<int>(random() % 4);
    // Offsets start at 784, so the bytes ahead of the frames stay intact. A random byte may equal
    // the one it replaces, so a trial can also leave a readable file.
    for (int k = 0; k < flips; ++k) file[784 + random() % (file.size() - 784)] = static_cast<std::uint8_t>(random());
    ReadEverything(file, "corrupted frame");
  }
}

TEST_F(DamagedVideoTest, LyingLengthsAreVideoFrameErrors) {
  const Bytes sound = SoundVideo();
  // The length field sits 12 bytes into the first frame's header, at 784 + 12 = 796, low byte
  // first. The true value is needed for the cases that miss it by one.
  const std::int32_t firstLength =
      sound[796] | sound[797] << 8 | sound[798] << 16 | static_cast<std::int32_t>(sound[799]) << 24;
  struct Case {
    const char* what;
    std::int32_t length;
  } const cases[] = {
      {"negative", -4},
      {"past a 16-bit record", 70000},
      {"past the end of the file", static_cast<std::int32_t>(sound.size())},
      {"one short", firstLength - 1},
      {"one long", firstLength + 1},
  };
  for (const Case& c : cases) {
    Bytes file = sound;
    PutInt32(file, 796, c.length);
    WriteHostFile("HURT.VDO", file);
    ResetConsole();
    EXPECT_FALSE(ReadVideoFrame(kPath, 0)) << c.what;
    EXPECT_EQ(PendingCode(), kErrorVideoFrame) << c.what;
    ResetConsole();
    // Frame 2 is undamaged itself, but it is reached by way of frame 0's length, so the wrong
    // length must stop this read too.
    EXPECT_FALSE(ReadVideoFrame(kPath, 2)) << c.what;
    EXPECT_EQ(PendingCode(), kErrorVideoFrame) << c.what;
    ReadEverything(file, c.what);
  }
}

TEST_F(DamagedVideoTest, RowLengthPastTheFrameIsAVideoFrameError) {
  Bytes file = SoundVideo();
  file[800] = 0xFF;  // the first row entry claims more bytes than the frame holds
  file[801] = 0xFF;
  WriteHostFile("HURT.VDO", file);
  TheDisplay().graphics.fill(3);
  EXPECT_FALSE(ReadVideoFrame(kPath, 0));
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  ResetConsole();
  std::int32_t bytes = 0;
  EXPECT_EQ(CountVideoFrames(kPath, bytes), 3);  // the count walks lengths only
  EXPECT_EQ(PendingCode(), -1);
}

TEST_F(DamagedVideoTest, ShortPaletteIsAVideoFrameError) {
  Bytes file = SoundVideo();
  file.resize(500);
  WriteHostFile("HURT.VDO", file);
  // The chart starts with known colours, so a palette that was copied in part before the error
  // would show in the last comparison.
  ColorChart chart = RampPalette();
  // At 500 bytes the file ends before the 784 bytes ahead of the frames are complete. The call
  // returns 1 and also raises the code, so both are checked.
  EXPECT_EQ(ReadVideoHeader(chart, kPath), 1);
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  EXPECT_EQ(chart, RampPalette());
}

}  // namespace
}  // namespace quendix
