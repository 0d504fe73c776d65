// Test support for the video tests: host files and generated pictures.
#include "video/video_test_support.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace quendix::testing {

// A name that cannot be opened gives an empty vector, because the iterator of a failed stream
// equals the end iterator at once.
std::vector<std::uint8_t> VideoFolderTest::ReadHostFile(const std::string& name) const {
  std::ifstream in(HostPath(name), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void VideoFolderTest::WriteHostFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(HostPath(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Picture NoisePicture(std::uint32_t seed) {
  std::mt19937 random(seed);
  Picture picture(kGraphicsMemoryBytes);
  // The generator's raw output is used, without a library distribution, so a seed gives the same
  // picture with every standard library.
  for (auto& pixel : picture) pixel = static_cast<std::uint8_t>(random() & 0xFF);
  return picture;
}

Picture DiscPicture(int cx, int cy, int radius) {
  Picture picture(kGraphicsMemoryBytes, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const double distance = std::hypot(x - cx, y - cy);
      if (distance >= radius) continue;
      // The shade falls from 15 at the centre towards 0 at the rim: at half the radius 15.0 * 0.5
      // is cut to 7, which gives colour 23.
      const int shade = static_cast<int>(15.0 * (1.0 - distance / radius));
      picture[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(16 + shade);
    }
  }
  return picture;
}

Picture LitSpheresPicture(std::uint32_t seed) {
  std::mt19937 random(seed);
  Picture picture(kGraphicsMemoryBytes, 0);
  for (int sphere = 0; sphere < 5; ++sphere) {
    const double cx = random() % 320, cy = random() % 200, radius = 15 + random() % 70;
    const int group = 1 + static_cast<int>(random() % 15);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const double nx = (x - cx) / radius, ny = (y - cy) / radius, r2 = nx * nx + ny * ny;
        // Skipping r2 >= 1 also keeps the square root below from getting a negative number.
        if (r2 >= 1.0) continue;
        const double nz = std::sqrt(1.0 - r2);
        // The normal and the light direction both have length 1, so their product is at most about
        // 1. Facing the light, 16.0 * light reaches 16, which min() holds at 15 so that the pixel
        // stays in its group.
        const double light = std::max(0.0, (-0.5 * nx - 0.5 * ny + 0.7071 * nz));
        picture[static_cast<std::size_t>(y * kScreenWidth + x)] =
            static_cast<std::uint8_t>(16 * group + std::min(15, static_cast<int>(16.0 * light)));
      }
    }
  }
  return picture;
}

Picture BlockPicture(std::uint32_t seed) {
  std::mt19937 random(seed);
  Picture picture(kGraphicsMemoryBytes, static_cast<std::uint8_t>(random() & 0xFF));
  for (int block = 0; block < 40; ++block) {
    const int x = static_cast<int>(random() % 320), y = static_cast<int>(random() % 200);
    // The sizes depend on the corner, so a rectangle ends at the screen edge at the latest: x =
    // 319 leaves a width of 1. Without this the fill would run into the next row or past the
    // picture.
    const int w = 1 + static_cast<int>(random() % (320 - x)), h = 1 + static_cast<int>(random() % (200 - y));
    const auto colour = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random() & 0xFF);
    for (int row = y; row < y + h; ++row) {
      std::fill_n(picture.begin() + row * kScreenWidth + x, w, colour);
    }
  }
  return picture;
}

ColorChart RampPalette() {
  ColorChart chart{};
  for (int k = 0; k < 256; ++k) {
    // k / 4 keeps the components in 0..63, so four neighbouring colours share one grey.
    for (int c = 0; c < 3; ++c) chart[static_cast<std::size_t>(3 * k + c)] = static_cast<std::uint8_t>(k / 4);
  }
  return chart;
}

}  // namespace quendix::testing
