// A sample video written by the real writers: a shaded disc moving across the screen. The export
// shell test runs this test with QUENDIX_SAMPLE_VIDEO_DIR set to get a video to export.
#include <cstdlib>

#include <gtest/gtest.h>

#include "video/video_file.h"
#include "video/video_test_support.h"
#include "platform/machine.h"

namespace quendix {
namespace {

constexpr int kSampleFrames = 12;

// Group 1 (colours 16..31) an orange ramp, the rest the grey ramp.
ColorChart SamplePalette() {
  ColorChart chart = testing::RampPalette();
  for (int shade = 0; shade < 16; ++shade) {
    const std::size_t k = static_cast<std::size_t>(3 * (16 + shade));
    chart[k] = static_cast<std::uint8_t>(20 + 43 * shade / 15);
    chart[k + 1] = static_cast<std::uint8_t>(10 + 30 * shade / 15);
    chart[k + 2] = static_cast<std::uint8_t>(4 * shade / 15);
  }
  return chart;
}

class VideoSample : public testing::VideoFolderTest {};

TEST_F(VideoSample, WritesTheSampleVideo) {
  const char* target = std::getenv("QUENDIX_SAMPLE_VIDEO_DIR");
  if (target != nullptr) MountDriveC(target);
  DeleteDosFile("C:\\SAMPLE.VDO");
  testing::Picture previous;
  for (int n = 0; n < kSampleFrames; ++n) {
    const testing::Picture picture = testing::DiscPicture(60 + 18 * n, 100, 40);
    testing::ShowPicture(picture);
    const std::int32_t length =
        n == 0 ? AppendFullFrame("C:\\SAMPLE.VDO", TheDisplay().graphics.data(), SamplePalette()) : AppendDeltaFrame("C:\\SAMPLE.VDO", TheDisplay().graphics.data(), previous.data());
    ASSERT_GT(length, 0);
    previous = picture;
  }
  std::int32_t bytes = 0;
  EXPECT_EQ(CountVideoFrames("C:\\SAMPLE.VDO", bytes), kSampleFrames);
  EXPECT_EQ(testing::PendingCode(), -1);
}

}  // namespace
}  // namespace quendix
