// Video files: the bytes of the header and frames, full and delta frames read back, counting.
#include "video/video_file.h"

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "core/error_code.h"
#include "video/video_reader.h"
#include "video/video_test_support.h"
#include "platform/machine.h"

namespace quendix {
namespace {

using testing::BlockPicture;
using testing::DiscPicture;
using testing::NoisePicture;
using testing::PendingCode;
using testing::Picture;
using testing::RampPalette;
using testing::ScreenPicture;
using testing::ShowPicture;

// Every write in this fixture goes through the screen: a picture is put into the display memory,
// and the append functions encode from there. The base class gives each test an empty drive C: and
// a black screen, so CLIP.VDO does not exist until the test's first full frame creates it.
class VideoFileTest : public testing::VideoFolderTest {
 protected:
  // Appends the pictures: the first as a full frame, the others as delta frames.
  void WriteVideo(const std::vector<Picture>& pictures) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      ShowPicture(pictures[i]);
      // The delta is taken against pictures[i - 1], the picture a reader has just decoded when it
      // reaches this frame. The frames therefore decode correctly only in file order, starting at
      // the full frame.
      const std::int32_t length = i == 0 ? AppendFullFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), RampPalette())
                                         : AppendDeltaFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), pictures[i - 1].data());
      // A fatal assertion here leaves only WriteVideo; the calling test carries on with whatever
      // was written.
      ASSERT_GT(length, 0) << i;
      ASSERT_EQ(PendingCode(), -1) << i;
    }
  }
};

// Little-endian, lowest byte first: 0x10 0x03 0 0 gives 784. The top byte is made unsigned before
// its shift, because a value of 128 or more shifted by 24 does not fit a signed int.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

TEST_F(VideoFileTest, FirstFrameWritesHeaderPaletteAndFrame) {
  ShowPicture(DiscPicture(100, 80, 40));
  const std::int32_t length = AppendFullFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), RampPalette());
  ASSERT_GT(length, 0);
  const std::vector<std::uint8_t> bytes = ReadHostFile("CLIP.VDO");
  // 784 is 16 bytes of header plus 768 of palette (256 colours of 3 bytes), and the next 16 are
  // the frame's own header. The returned length counts only the data behind that.
  ASSERT_EQ(bytes.size(), 784u + 16u + static_cast<std::size_t>(length));
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.begin() + 16), std::vector<std::uint8_t>(14, 0));
  const ColorChart palette = RampPalette();
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), bytes.begin() + 16));
  const std::vector<std::uint8_t> frameHeader(bytes.begin() + 784, bytes.begin() + 796);
  // The width comes at offset 4, low byte first (0x0140 = 320), and the row count 200 at offset 6.
  // The data length fills the last four bytes, at 784 + 12 = 796.
  EXPECT_EQ(frameHeader, (std::vector<std::uint8_t>{0, 0, 0, 0, 0x40, 0x01, 200, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Int32At(bytes, 796), length);

  ShowPicture(DiscPicture(101, 80, 40));
  const std::int32_t second = AppendFullFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), ColorChart{});  // no second header
  EXPECT_EQ(ReadHostFile("CLIP.VDO").size(), bytes.size() + 16u + static_cast<std::size_t>(second));
}

TEST_F(VideoFileTest, IdenticalDeltaFrameIsOneSkipARow) {
  const Picture picture = NoisePicture(3);
  ShowPicture(picture);
  ASSERT_GT(AppendFullFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), RampPalette()), 0);
  // 200 rows of 4 bytes each. Noise compresses badly, so so small a result can only come from
  // finding every row unchanged.
  EXPECT_EQ(AppendDeltaFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), picture.data()), 800);
  FrameRecordHandle frame = ReadVideoFrame("C:\\CLIP.VDO", 1);
  ASSERT_TRUE(frame);
  for (int row = 0; row < 200; ++row) {
    // The fixed step of 4 works only because every row is equally short here. Each row starts with
    // a two-byte count of the bytes that follow it, here 2.
    const std::uint8_t* entry = frame->data.data() + 4 * row;
    EXPECT_EQ(std::vector<std::uint8_t>(entry, entry + 4), (std::vector<std::uint8_t>{2, 0, 255, 0xFF}));
  }
}

TEST_F(VideoFileTest, FramesDecodeOverThePreviousPicture) {
  // Six discs that move 20 pixels and grow by one each time give small deltas; the block and noise
  // pictures then change nearly the whole screen at once.
  std::vector<Picture> pictures;
  for (int i = 0; i < 6; ++i) pictures.push_back(DiscPicture(60 + 20 * i, 90, 30 + i));
  pictures.push_back(BlockPicture(1));
  pictures.push_back(NoisePicture(2));
  pictures.push_back(BlockPicture(3));
  WriteVideo(pictures);

  std::int32_t bytes = -1;
  EXPECT_EQ(CountVideoFrames("C:\\CLIP.VDO", bytes), static_cast<int>(pictures.size()));
  std::int64_t fileSize = static_cast<std::int64_t>(ReadHostFile("CLIP.VDO").size());
  // The byte total covers frame data alone. With nine pictures, 784 + 16 * 9 = 928 bytes of
  // headers are taken off the file size.
  EXPECT_EQ(bytes, fileSize - 784 - 16 * static_cast<std::int64_t>(pictures.size()));

  // Through the sequential reader, as playback and export use it.
  VideoReader reader;
  ColorChart palette{};
  ASSERT_EQ(OpenVideoReader(reader, "C:\\CLIP.VDO", palette), VideoOpenResult::Opened);
  EXPECT_EQ(palette, RampPalette());
  // Kept across the whole loop, since a delta frame draws only its changes over what the previous
  // frame left here.
  VideoPicture picture{};
  for (const Picture& expected : pictures) {
    ASSERT_EQ(DecodeNextVideoFrame(reader, picture).status, FrameReadStatus::Drawn);
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), picture.begin()));
  }
  const FrameReadResult end = DecodeNextVideoFrame(reader, picture);
  EXPECT_EQ(end.status, FrameReadStatus::EndOfFile);
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(PendingCode(), -1) << "the end of the file is no error";

  // Frame by frame onto the screen, as the frame editor reads them.
  TheDisplay().graphics.fill(0);
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    FrameRecordHandle frame = ReadVideoFrame("C:\\CLIP.VDO", static_cast<int>(n));
    ASSERT_TRUE(frame);
    // Later pictures differ so much from their predecessors that a delta may be stored as a full
    // frame, so their kind is left open.
    if (n <= 5) {
      EXPECT_EQ(IsFullPicture(*frame), n == 0) << n;  // the moving disc leaves skips
    }
    ShowFrameRecord(*frame, TheDisplay().graphics.data());
    ASSERT_EQ(ScreenPicture(), pictures[n]) << n;
  }
  // Asking for a frame by a number past the last one raises an error, unlike the sequential
  // reader's quiet end of file.
  EXPECT_FALSE(ReadVideoFrame("C:\\CLIP.VDO", static_cast<int>(pictures.size())));
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
}

TEST_F(VideoFileTest, NoisyDeltaFallsBackToAFullFrame) {
  // Every third pixel changed: a one-pixel run and a skip for every three pixels, about 85000
  // bytes as a delta, while the noise itself compresses to about 65200 bytes.
  const Picture previous = NoisePicture(6);
  Picture next = previous;
  // Changes 21334 of the 64000 pixels. The cast wraps 255 to 0, so each touched pixel really
  // differs.
  for (std::size_t o = 0; o < next.size(); o += 3) next[o] = static_cast<std::uint8_t>(next[o] + 1);
  WriteVideo({previous, next});
  FrameRecordHandle frame = ReadVideoFrame("C:\\CLIP.VDO", 1);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(IsFullPicture(*frame));
  // A full frame must cover every pixel, so any spot it failed to draw would still show colour 9.
  TheDisplay().graphics.fill(9);
  ShowFrameRecord(*frame, TheDisplay().graphics.data());
  EXPECT_EQ(ScreenPicture(), next);
}

TEST_F(VideoFileTest, CountsOfMissingAndForeignFiles) {
  std::int32_t bytes = -1;
  EXPECT_EQ(CountVideoFrames("C:\\NONE.VDO", bytes), 0);
  EXPECT_EQ(bytes, 0);
  // A header and one empty frame header, with 3 where the writers put 2. The count tells such a
  // file (-1) from a missing one (0), and neither raises an error.
  std::vector<std::uint8_t> foreign(784 + 16, 0);
  foreign[0] = 3;
  WriteHostFile("OLD.VDO", foreign);
  EXPECT_EQ(CountVideoFrames("C:\\OLD.VDO", bytes), -1);
  EXPECT_EQ(PendingCode(), -1);

  ColorChart chart = RampPalette();
  EXPECT_EQ(ReadVideoHeader(chart, "C:\\OLD.VDO"), 0);
  // The foreign file's palette is all zeros, so an unchanged ramp shows that nothing was copied
  // from it.
  EXPECT_EQ(chart, RampPalette());
  EXPECT_EQ(PendingCode(), -1);
  EXPECT_EQ(ReadVideoHeader(chart, "C:\\NONE.VDO"), 1);
  EXPECT_EQ(PendingCode(), kErrorFileNotFound);
  // Drops the waiting error code, so the next check sees only what its own call raised.
  ResetConsole();
  EXPECT_FALSE(ReadVideoFrame("C:\\OLD.VDO", 0));
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  ResetConsole();
  EXPECT_FALSE(ReadVideoFrame("C:\\NONE.VDO", 0));
  EXPECT_EQ(PendingCode(), kErrorFileNotFound);
}

TEST_F(VideoFileTest, DeltaFrameNeedsAnExistingFile) {
  const Picture picture = DiscPicture(10, 10, 5);
  ShowPicture(picture);
  EXPECT_EQ(AppendDeltaFrame("C:\\NEW.VDO", TheDisplay().graphics.data(), picture.data()), 0);
  EXPECT_EQ(PendingCode(), kErrorFileNotFound);
  EXPECT_FALSE(DosFileExists("C:\\NEW.VDO"));
}

TEST_F(VideoFileTest, WaitingKeyStopsTheFullFrame) {
  ShowPicture(DiscPicture(10, 10, 5));
  EnqueueCharacter('x');
  EXPECT_EQ(AppendFullFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), RampPalette()), 0);
  EXPECT_FALSE(DosFileExists("C:\\CLIP.VDO"));
  EXPECT_EQ(ReadRawKey(), 'x');  // the key stays for the caller
}

// Files of this process may grow to bytes only while it lives: a disk that fills up, as writes
// beyond the limit fail (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Must come before the limit is lowered: the signal's default action ends the process. Only
    // the soft limit changes, which lets the destructor raise it again without privileges.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal gets its default action back, so no write in between
    // can end the process.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit old_{};
};

TEST_F(VideoFileTest, AFrameTheDiskCannotHoldLeavesTheFileAsItWas) {
  WriteVideo({DiscPicture(100, 80, 40), DiscPicture(101, 80, 40)});
  const std::vector<std::uint8_t> before = ReadHostFile("CLIP.VDO");
  ShowPicture(NoisePicture(3));  // about 65000 bytes: far more than the room left
  {
    // The room left holds the 16-byte frame header but not the data, so the append fails partway.
    // The inner scope lifts the limit before the file is examined.
    FileSizeLimit full(before.size() + 1000);
    EXPECT_EQ(AppendFullFrame("C:\\CLIP.VDO", TheDisplay().graphics.data(), RampPalette()), 0);
  }
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  EXPECT_EQ(ReadHostFile("CLIP.VDO"), before) << "no part of the frame stays behind";
  std::int32_t bytes = 0;
  ResetConsole();
  EXPECT_EQ(CountVideoFrames("C:\\CLIP.VDO", bytes), 2);
  EXPECT_EQ(PendingCode(), -1) << "the file still ends after a whole frame";

  // A new file whose first frame does not fit is not left behind as a header alone.
  ResetConsole();
  {
    // Less than the 784 bytes of header and palette, so not even those fit.
    FileSizeLimit full(500);
    EXPECT_EQ(AppendFullFrame("C:\\NEW.VDO", TheDisplay().graphics.data(), RampPalette()), 0);
  }
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  EXPECT_FALSE(DosFileExists("C:\\NEW.VDO"));
}

TEST_F(VideoFileTest, UnwritableFolderRaisesFileNotFound) {
  ShowPicture(DiscPicture(10, 10, 5));
  // The drive starts empty and nothing creates NOFOLDER, so opening the file fails; that gives a
  // different code from a write that runs out of room.
  EXPECT_EQ(AppendFullFrame("C:\\NOFOLDER\\CLIP.VDO", TheDisplay().graphics.data(), RampPalette()), 0);
  EXPECT_EQ(PendingCode(), kErrorFileNotFound);
}

}  // namespace
}  // namespace quendix
