// Whole-number scaling and the 4:3 look of pictures, and the timing of exported frames.
#include "app/picture_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/frame_timing.h"

namespace quendix {
namespace {

TEST(PictureLook, SizesFollowScaleAndAspect) {
  struct Case {
    PictureLook look;
    int width, height;
  } const cases[] = {{{1, false}, 320, 200}, {{2, false}, 640, 400}, {{1, true}, 320, 240},
                     {{2, true}, 640, 480},  {{5, true}, 1600, 1200}, {{8, true}, 2560, 1920}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledWidth(c.look), c.width) << c.look.scale;
    EXPECT_EQ(ScaledHeight(c.look), c.height) << c.look.scale;
  }
}

// At 4:3 every output row is one source row, each source row shown at least scale times and
// the rows in order; at scale 1 five rows in six once and the sixth twice; at scale 5 every
// source row exactly six times.
TEST(PictureLook, FourByThreeRepeatsRowsInAFixedPattern) {
  for (int scale = 1; scale <= kLargestPictureScale; ++scale) {
    const PictureLook look{scale, true};
    std::vector<int> shown(200, 0);
    int previous = 0;
    for (int row = 0; row < ScaledHeight(look); ++row) {
      const int source = SourceRowOf(row, look);
      ASSERT_GE(source, previous) << scale;
      ASSERT_LE(source, previous + 1) << scale;
      ++shown.at(static_cast<std::size_t>(source));
      previous = source;
    }
    for (int source = 0; source < 200; ++source) {
      EXPECT_GE(shown[source], scale) << "scale " << scale << " row " << source;
      EXPECT_LE(shown[source], scale + (scale + 4) / 5) << "scale " << scale << " row " << source;
    }
    if (scale == 5) {
      EXPECT_EQ(std::count(shown.begin(), shown.end(), 6), 200);
    }
  }
  const PictureLook one{1, true};
  const int firstSix[] = {0, 0, 1, 2, 3, 4};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(SourceRowOf(row, one), firstSix[row]);
  EXPECT_EQ(SourceRowOf(239, one), 199);
}

TEST(PictureLook, ScaledPixelsAreTheSourcePixels) {
  PicturePixels picture{};
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 31 % 253);
  for (const PictureLook look : {PictureLook{1, false}, PictureLook{3, false}, PictureLook{1, true}, PictureLook{2, true}}) {
    ScaledPicture scaled;
    ScalePicture(picture, look, scaled);
    ASSERT_EQ(scaled.pixels.size(), static_cast<std::size_t>(scaled.width * scaled.height));
    for (int y = 0; y < scaled.height; y += 7) {
      for (int x = 0; x < scaled.width; x += 5) {
        ASSERT_EQ(scaled.pixels[static_cast<std::size_t>(y * scaled.width + x)],
                  picture[static_cast<std::size_t>(SourceRowOf(y, look) * 320 + x / look.scale)])
            << look.scale << " " << look.fourByThree << " at " << x << "," << y;
      }
    }
  }
}

TEST(PictureLook, AspectNames) {
  EXPECT_EQ(ParseAspect("4:3"), std::optional<bool>(true));
  EXPECT_EQ(ParseAspect("1:1"), std::optional<bool>(false));
  EXPECT_EQ(ParseAspect("square"), std::optional<bool>(false));
  EXPECT_EQ(ParseAspect("16:9"), std::nullopt);
}

TEST(FrameTiming, GifDelaysAlternateToKeepTheRate) {
  std::vector<int> delays;
  for (int frame = 0; frame < 6; ++frame) delays.push_back(GifTimeOf(frame, 30).delayCentiseconds);
  EXPECT_EQ(delays, (std::vector<int>{3, 3, 4, 3, 3, 4}));
  // Every rate: the delays of n frames add up to n / fps seconds within the last hundredth, never
  // below 2 hundredths, and above 50 a second frames are left out evenly.
  for (int fps = 1; fps <= 100; ++fps) {
    const int frames = 3 * fps;  // three seconds
    int total = 0, kept = 0, run = 0, longestRunLeftOut = 0;
    for (int frame = 0; frame < frames; ++frame) {
      const GifFrameTime time = GifTimeOf(frame, fps);
      if (!time.kept) {
        longestRunLeftOut = std::max(longestRunLeftOut, ++run);
        continue;
      }
      run = 0;
      ++kept;
      total += time.delayCentiseconds;
      EXPECT_GE(time.delayCentiseconds, 2) << fps;
    }
    EXPECT_EQ(total, 300) << fps;
    EXPECT_EQ(frames - kept, GifFramesLeftOut(frames, fps)) << fps;
    EXPECT_LE(longestRunLeftOut, 1) << fps;
    if (fps <= 50) {
      EXPECT_EQ(kept, frames) << fps;
    }
  }
  EXPECT_EQ(GifFramesLeftOut(120, 60), 20);
}

TEST(FrameTiming, MillisecondStartsAreRounded) {
  EXPECT_EQ(FrameStartMs(0, 30), 0);
  EXPECT_EQ(FrameStartMs(1, 30), 33);
  EXPECT_EQ(FrameStartMs(2, 30), 67);
  EXPECT_EQ(FrameStartMs(3, 30), 100);
  EXPECT_EQ(FrameStartMs(1, 24), 42);
  EXPECT_EQ(FrameStartMs(1, 60), 17);
  EXPECT_EQ(FrameStartMs(100, 25), 4000);
}

}  // namespace
}  // namespace quendix
