// Indexed pictures as the planes video encoders take: Y, Cb and Cr at 4:2:0 (BT.601, broadcast
// range) for lossy coding, or red, green and blue untouched for lossless coding.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/picture_files.h"
#include "app/picture_look.h"

namespace quendix {

// Three planes of one frame; for 4:2:0 the second and third are half as wide and half as high
// (the picture's width and height are even).
struct VideoPlanes {
  int width = 0;
  int height = 0;
  std::array<std::vector<std::uint8_t>, 3> planes;
};

// The picture's Y, Cb, Cr planes: each pixel's luma from its palette colour, the chroma of each
// 2 x 2 block the rounded mean of its four pixels' chroma.
void ToYuv420(const ScaledPicture& picture, const RgbPalette& palette, VideoPlanes& out);
// The picture's green, blue and red planes, in that order (VP9's order for RGB frames).
void ToGbrPlanes(const ScaledPicture& picture, const RgbPalette& palette, VideoPlanes& out);
// The picture as packed red, green, blue bytes, row after row.
void ToPackedRgb(const ScaledPicture& picture, const RgbPalette& palette, std::vector<std::uint8_t>& out);

}  // namespace quendix
