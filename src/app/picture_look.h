// How a 320 x 200 picture is laid out for the host: whole-number scaling and the 4:3 look.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quendix {

// 64000 palette indices in screen order.
using PicturePixels = std::array<std::uint8_t, 320 * 200>;

// Each source pixel becomes scale x scale pixels; with fourByThree the picture is 240 rows high
// for every 200, as a 4:3 screen showed it, each output row being one source row (five rows in
// six are shown once, the sixth twice, at scale 1).
struct PictureLook {
  int scale = 1;  // 1 to 8
  bool fourByThree = false;
};
constexpr int kLargestPictureScale = 8;

// An indexed picture of any size, row after row.
struct ScaledPicture {
  int width = 320;
  int height = 200;
  std::vector<std::uint8_t> pixels;
};

int ScaledWidth(const PictureLook& look);
int ScaledHeight(const PictureLook& look);
// The source row (0..199) that output row (0..ScaledHeight - 1) shows.
int SourceRowOf(int outputRow, const PictureLook& look);
// The picture laid out as look says; out's storage is reused from call to call.
void ScalePicture(const PicturePixels& picture, const PictureLook& look, ScaledPicture& out);

// "4:3" (the 4:3 look) or "1:1" and "square" (square pixels); nothing for anything else.
std::optional<bool> ParseAspect(const std::string& text);

}  // namespace quendix
