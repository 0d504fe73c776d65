// Palette colours to BT.601 Y, Cb, Cr and to colour planes for the video encoders.
#include "app/video_colours.h"

namespace quendix {

namespace {

// Turns palette indices into the sample layouts that encoders take. For 4:2:0 the palette is
// converted once per picture into a 256-entry table, and pixels then only look values up; the
// other two forms copy palette bytes unchanged. Each conversion sizes its output before filling
// it, so a caller can pass the same buffers for frame after frame.
struct YuvTable {
  std::array<std::uint8_t, 256> y{};
  std::array<int, 256> cb{};
  std::array<int, 256> cr{};
};

// The integer BT.601 conversion to broadcast range (Y 16..235, Cb and Cr 16..240).
YuvTable YuvOf(const RgbPalette& palette) {
  YuvTable table;
  for (int i = 0; i < 256; ++i) {
    // White gives Y (56100 + 128) >> 8 = 219, plus 16 = 235. Yellow gives Cb -28432 >> 8 = -112,
    // plus 128 = 16; the shift rounds down, where / 256 would give 17.
    const int r = palette[3 * i], g = palette[3 * i + 1], b = palette[3 * i + 2];
    table.y[i] = static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
    table.cb[i] = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
    table.cr[i] = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
  }
  return table;
}

void SizePlanes(VideoPlanes& out, int width, int height, int chromaWidth, int chromaHeight) {
  out.width = width;
  out.height = height;
  out.planes[0].resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int k = 1; k < 3; ++k) out.planes[k].resize(static_cast<std::size_t>(chromaWidth) * static_cast<std::size_t>(chromaHeight));
}

}  // namespace

void ToYuv420(const ScaledPicture& picture, const RgbPalette& palette, VideoPlanes& out) {
  const YuvTable table = YuvOf(palette);
  const int width = picture.width, height = picture.height;
  SizePlanes(out, width, height, width / 2, height / 2);
  const std::uint8_t* pixels = picture.pixels.data();
  // Planes are sized from width and height but this loop runs over pixels.size(), so the two must
  // agree or the writes pass the plane's end.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) out.planes[0][i] = table.y[pixels[i]];
  for (int y = 0; y < height / 2; ++y) {
    const std::uint8_t* top = pixels + static_cast<std::size_t>(2 * y) * static_cast<std::size_t>(width);
    const std::uint8_t* bottom = top + width;
    for (int x = 0; x < width / 2; ++x) {
      const int a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width / 2) + static_cast<std::size_t>(x);
      // Adding 2 before dividing by 4 rounds halves up: 100, 100, 101, 101 sum to 402, and 404 / 4
      // = 101. The table keeps chroma as int, so the sum cannot wrap.
      out.planes[1][at] = static_cast<std::uint8_t>((table.cb[a] + table.cb[b] + table.cb[c] + table.cb[d] + 2) / 4);
      out.planes[2][at] = static_cast<std::uint8_t>((table.cr[a] + table.cr[b] + table.cr[c] + table.cr[d] + 2) / 4);
    }
  }
}

void ToGbrPlanes(const ScaledPicture& picture, const RgbPalette& palette, VideoPlanes& out) {
  SizePlanes(out, picture.width, picture.height, picture.width, picture.height);
  static constexpr int kComponentOfPlane[3] = {1, 2, 0};  // green, blue, red
  for (int k = 0; k < 3; ++k) {
    std::uint8_t* plane = out.planes[k].data();
    // Index 255 with component 2 reaches byte 767, the palette's last, so no index needs a range
    // check.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) plane[i] = palette[3 * picture.pixels[i] + kComponentOfPlane[k]];
  }
}

void ToPackedRgb(const ScaledPicture& picture, const RgbPalette& palette, std::vector<std::uint8_t>& out) {
  out.resize(picture.pixels.size() * 3);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint8_t* colour = &palette[3 * picture.pixels[i]];
    out[3 * i] = colour[0];
    out[3 * i + 1] = colour[1];
    out[3 * i + 2] = colour[2];
  }
}

}  // namespace quendix
