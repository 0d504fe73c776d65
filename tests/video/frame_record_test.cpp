// Frame records: compressing rectangles of the screen, decoding them back, overlays and refusals.
#include "video/frame_record.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/error_code.h"
#include "video/video_test_support.h"
#include "platform/machine.h"

namespace quendix {
namespace {

using testing::BlockPicture;
using testing::DiscPicture;
using testing::LitSpheresPicture;
using testing::NoisePicture;
using testing::PendingCode;
using testing::Picture;
using testing::ScreenPicture;
using testing::ShowPicture;

// Puts known pictures on the 320 by 200 screen, compresses rectangles of it into records, changes
// the screen, then draws the records back and compares pixels. The tests share the display's
// graphics memory and the console's pending error code, where -1 means nothing is pending, so a
// test that provokes a refusal resets the console before it checks the next call. Encoded bytes
// are checked against a slower reference encoder. Records built by hand check that a malformed one
// is refused before a single pixel changes.
class FrameRecordTest : public testing::VideoFolderTest {};

TEST_F(FrameRecordTest, OneColourScreenIsTwoFillRunsARow) {
  TheDisplay().graphics.fill(5);
  FrameRecord record;
  CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 200);
  ASSERT_EQ(record.dataLength, 1200);
  // This has to stop the test on failure, because the loop below reads six bytes for each of 200
  // rows straight from the data.
  ASSERT_EQ(record.data.size(), 1200u);
  for (int row = 0; row < 200; ++row) {
    const std::uint8_t* entry = record.data.data() + 6 * row;
    // The first two bytes are the length of the row's tokens, 4, low byte first. A fill covers at
    // most 254 pixels, so 320 pixels of colour 5 become 5,254 and 5,66. With the length that is 6
    // bytes a row, or 1200 for 200 rows.
    EXPECT_EQ(std::vector<std::uint8_t>(entry, entry + 6), (std::vector<std::uint8_t>{4, 0, 5, 254, 5, 66}));
  }
}

TEST_F(FrameRecordTest, PicturesRoundTripThroughTheFullScreen) {
  const Picture pictures[] = {NoisePicture(1), DiscPicture(160, 100, 80), BlockPicture(2), BlockPicture(3),
                              Picture(64000, 0)};
  for (const Picture& picture : pictures) {
    ShowPicture(picture);
    FrameRecord record;
    CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 200);
    ASSERT_EQ(PendingCode(), -1);
    EXPECT_EQ(record.screenOffset, 0);
    // Wiping with another colour means a pixel the decoder fails to write shows up as 77. This
    // matters most for the all-zero picture, whose zeros must be drawn here and not treated as
    // transparent.
    TheDisplay().graphics.fill(77);
    ShowFrameRecord(record, TheDisplay().graphics.data());
    EXPECT_EQ(ScreenPicture(), picture);
  }
}

TEST_F(FrameRecordTest, RectanglesDecodeInPlaceAndLeaveTheRest) {
  const Picture picture = BlockPicture(9);
  struct Rect {
    // Single pixels in the first and last corner, a wide strip away from both edges, a block
    // touching the right edge and a band ending at the bottom. The second one starts at offset 199
    // * 320 + 319 = 63999, the last pixel.
    int x, y, width, height;
  } const rects[] = {{0, 0, 1, 1}, {319, 199, 1, 1}, {10, 20, 300, 5}, {100, 0, 220, 200}, {0, 150, 320, 50}};
  for (const Rect& r : rects) {
    ShowPicture(picture);
    FrameRecordHandle record = CaptureRect(TheDisplay().graphics.data(), r.x, r.y, r.width, r.height);
    ASSERT_TRUE(record);
    // The offset has to be checked before RestoreRect, since the handle is moved into that call.
    EXPECT_EQ(record->screenOffset, r.y * 320 + r.x);
    const Picture noise = NoisePicture(4);
    ShowPicture(noise);
    RestoreRect(std::move(record), TheDisplay().graphics.data());
    const Picture shown = ScreenPicture();
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        const std::size_t o = static_cast<std::size_t>(y * 320 + x);
        ASSERT_EQ(shown[o], inside ? picture[o] : noise[o]) << x << "," << y;
      }
    }
  }
}

// The rectangle's data as the byte-by-byte definition makes it: measure every row, then encode.
std::vector<std::uint8_t> ReferenceRectData(int x, int y, int width, int height) {
  const std::uint8_t* screen = TheDisplay().graphics.data() + y * 320 + x;
  std::vector<std::uint8_t> data;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* source = screen + row * 320;
    const int length = MeasureRunsReference(source, width);
    // Kept as an index, not a pointer, because the resize may move the buffer.
    const std::size_t at = data.size();
    data.resize(at + 2 + static_cast<std::size_t>(length));
    data[at] = static_cast<std::uint8_t>(length & 0xFF);
    data[at + 1] = static_cast<std::uint8_t>(length >> 8);
    EXPECT_EQ(EncodeRunsReference(data.data() + at + 2, source, width), length);
  }
  return data;
}

// CompressRect gives the very bytes of the definition for pictures of every kind, over the whole
// screen and over rectangles anywhere on it (the last rows end where graphics memory ends).
TEST_F(FrameRecordTest, CompressedDataMatchesTheReferenceEncoder) {
  std::vector<Picture> pictures = {Picture(64000, 0), Picture(64000, 255), DiscPicture(160, 100, 90)};
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    pictures.push_back(NoisePicture(seed));
    pictures.push_back(BlockPicture(seed));
    pictures.push_back(LitSpheresPicture(seed));
  }
  Picture fewColours = NoisePicture(9);
  for (auto& pixel : fewColours) pixel %= 3;
  pictures.push_back(fewColours);
  // Data above the limit is refused with 22 and leaves the record without data.
  auto expectReference = [](int x, int y, int width, int height) {
    FrameRecord record;
    CompressRect(record, TheDisplay().graphics.data(), x, y, width, height);
    const std::vector<std::uint8_t> expected = ReferenceRectData(x, y, width, height);
    const bool fits = expected.size() <= static_cast<std::size_t>(kMaxFrameDataBytes);
    EXPECT_EQ(PendingCode(), fits ? -1 : kErrorVideoFrame);
    // Without this reset, a refusal here would still be pending when the next rectangle expects
    // -1.
    ResetConsole();
    EXPECT_EQ(record.dataLength, record.data.size());
    return fits ? record.data == expected : record.data.empty();
  };
  std::mt19937 random(23);
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    ShowPicture(pictures[p]);
    ASSERT_TRUE(expectReference(0, 0, 320, 200)) << "picture " << p;
    for (int trial = 0; trial < 40; ++trial) {
      const int width = 1 + static_cast<int>(random() % 320), height = 1 + static_cast<int>(random() % 200);
      // Every fourth trial is pushed into the bottom right corner, so its last row ends at the
      // last screen byte. Otherwise x lies between 0 and 320 - width; at full width the modulus is
      // 1 and x is 0.
      const int x = trial % 4 == 0 ? 320 - width : static_cast<int>(random() % (321 - width));
      const int y = trial % 4 == 0 ? 200 - height : static_cast<int>(random() % (201 - height));
      ASSERT_TRUE(expectReference(x, y, width, height))
          << "picture " << p << " at " << x << "," << y << " " << width << "x" << height;
    }
  }
}

TEST_F(FrameRecordTest, EmptyRectangleHoldsNoData) {
  FrameRecord record;
  // Old contents are put in first, so the checks show that compressing an empty rectangle clears
  // them and still sets the offset.
  record.data = {1, 2, 3};
  record.dataLength = 3;
  CompressRect(record, TheDisplay().graphics.data(), 5, 6, 0, 10);
  EXPECT_EQ(record.dataLength, 0);
  EXPECT_TRUE(record.data.empty());
  EXPECT_EQ(record.screenOffset, 6 * 320 + 5);
  ShowFrameRecord(record, TheDisplay().graphics.data());  // no data: nothing happens
  EXPECT_EQ(PendingCode(), -1);
}

TEST_F(FrameRecordTest, OverlayLeavesTheBlackBackgroundTransparent) {
  ShowPicture(DiscPicture(160, 100, 50));
  // A literal zero among other bytes and fill runs of colour 0 both let the screen show through.
  for (int x = 0; x < 320; x += 2) TheDisplay().graphics[static_cast<std::size_t>(x)] = 0;
  // Odd columns stay nonzero after the cast to a byte, for example 257 becomes 1. Row 0 therefore
  // has no two equal neighbours, which keeps its zeros inside literal runs.
  for (int x = 1; x < 320; x += 2) TheDisplay().graphics[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x);
  const Picture overlay = ScreenPicture();
  FrameRecord record;
  CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 200);
  const Picture background = NoisePicture(8);
  ShowPicture(background);
  OverlayFrameRecord(record, TheDisplay().graphics.data());
  const Picture shown = ScreenPicture();
  for (std::size_t o = 0; o < shown.size(); ++o) ASSERT_EQ(shown[o], overlay[o] != 0 ? overlay[o] : background[o]) << o;
}

TEST_F(FrameRecordTest, PictureAboveTheLimitIsRefused) {
  // A lone byte before each pair costs 4 bytes for 3 pixels: about 85000 bytes for the screen.
  for (int o = 0; o < 64000; ++o) TheDisplay().graphics[static_cast<std::size_t>(o)] = o % 3 == 0 ? 1 : 2;
  FrameRecord record;
  CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 200);
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  EXPECT_EQ(record.dataLength, 0);
  EXPECT_TRUE(record.data.empty());
  ResetConsole();
  // The same record is used again after its refusal. At about 4 bytes for 3 pixels, 100 rows need
  // roughly 43000 bytes.
  CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 100);  // half of it fits
  EXPECT_EQ(PendingCode(), -1);
  EXPECT_GT(record.dataLength, 35000);
}

TEST_F(FrameRecordTest, RectangleOffTheScreenIsRefused) {
  FrameRecord record;
  // Columns 300 to 320 are asked for, one more than the last column, 319.
  CompressRect(record, TheDisplay().graphics.data(), 300, 0, 21, 1);
  EXPECT_EQ(PendingCode(), kErrorVideoFrame);
  EXPECT_EQ(record.dataLength, 0);
}

// Records whose tokens would leave their row, their data or the screen are drawn nowhere.
TEST_F(FrameRecordTest, UnsoundRecordsDrawNothing) {
  auto make = [](int width, int height, std::uint16_t offset, std::vector<std::uint8_t> data) {
    FrameRecord record;
    record.width = static_cast<std::int16_t>(width);
    record.height = static_cast<std::int16_t>(height);
    record.screenOffset = offset;
    // The length must be taken before the next line moves the data away.
    record.dataLength = static_cast<std::uint16_t>(data.size());
    record.data = std::move(data);
    return record;
  };
  struct Case {
    const char* what;
    FrameRecord record;
  };
  // Each record breaks one rule. The first fills 5 pixels in a row of 4, the rectangle at offset
  // 315 would reach column 325, and the two skips add up to 510 pixels in a row of 300. The last
  // one claims 3 bytes but holds 4.
  Case cases[] = {
      {"fill past the row", make(4, 1, 0, {2, 0, 9, 5})},
      {"literal past the row entry", make(10, 1, 0, {4, 0, 5, 0, 1, 2})},
      {"row entry past the data", make(10, 1, 0, {9, 0, 1, 1})},
      {"half a token", make(10, 1, 0, {1, 0, 1})},
      {"fewer rows than the height", make(10, 2, 0, {2, 0, 1, 1})},
      {"bytes after the last row", make(10, 1, 0, {2, 0, 1, 1, 0})},
      {"rectangle below the screen", make(10, 2, 199 * 320, {2, 0, 1, 1, 2, 0, 1, 1})},
      {"rectangle across the right edge", make(10, 1, 315, {2, 0, 1, 1})},
      {"skips past the row", make(300, 1, 0, {6, 0, 255, 0xFF, 255, 0xFF, 1, 1})},
      {"length unlike the data", [&] { FrameRecord r = make(10, 1, 0, {2, 0, 1, 1}); r.dataLength = 3; return r; }()},
  };
  for (Case& c : cases) {
    ResetConsole();
    TheDisplay().graphics.fill(42);
    EXPECT_FALSE(FrameRecordIsSound(c.record)) << c.what;
    ShowFrameRecord(c.record, TheDisplay().graphics.data());
    EXPECT_EQ(PendingCode(), kErrorVideoFrame) << c.what;
    // Clears the code left by ShowFrameRecord, so the next check proves that the overlay refuses
    // the record by itself.
    ResetConsole();
    OverlayFrameRecord(c.record, TheDisplay().graphics.data());
    EXPECT_EQ(PendingCode(), kErrorVideoFrame) << c.what;
    EXPECT_EQ(ScreenPicture(), Picture(64000, 42)) << c.what;
  }
  ResetConsole();
  // The counterpart that must be accepted: two rows of 10 pixels ending exactly at the last screen
  // pixel, 198 * 320 + 310 + 320 + 9 = 63999.
  FrameRecord sound = make(10, 2, 198 * 320 + 310, {2, 0, 1, 10, 2, 0, 7, 10});
  EXPECT_TRUE(FrameRecordIsSound(sound));
  ShowFrameRecord(sound, TheDisplay().graphics.data());
  EXPECT_EQ(PendingCode(), -1);
  EXPECT_EQ(TheDisplay().graphics[199 * 320 + 319], 7);
}

}  // namespace
}  // namespace quendix
