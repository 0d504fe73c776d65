// Nearest-neighbour scaling of a 320 x 200 picture by whole steps and into the 4:3 look.
#include "app/picture_look.h"

#include <algorithm>
#include <cstring>

namespace quendix {

int ScaledWidth(const PictureLook& look) { return 320 * look.scale; }

int ScaledHeight(const PictureLook& look) { return (look.fourByThree ? 240 : 200) * look.scale; }

int SourceRowOf(int outputRow, const PictureLook& look) {
  // 200 source rows over 240 * scale output rows: row r shows floor(r * 5 / (6 * scale)).
  return look.fourByThree ? outputRow * 5 / (6 * look.scale) : outputRow / look.scale;
}

void ScalePicture(const PicturePixels& picture, const PictureLook& look, ScaledPicture& out) {
  out.width = ScaledWidth(look);
  out.height = ScaledHeight(look);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const auto width = static_cast<std::size_t>(out.width);
  int lastSource = -1;
  for (int y = 0; y < out.height; ++y) {
    std::uint8_t* row = out.pixels.data() + width * static_cast<std::size_t>(y);
    const int source = SourceRowOf(y, look);
    if (source == lastSource) {
      std::memcpy(row, row - width, width);  // the row above shows the same source row
      continue;
    }
    lastSource = source;
    const std::uint8_t* from = picture.data() + 320 * source;
    if (look.scale == 1) {
      std::memcpy(row, from, 320);
    } else {
      for (int x = 0; x < 320; ++x) std::fill_n(row + x * look.scale, look.scale, from[x]);
    }
  }
}

std::optional<bool> ParseAspect(const std::string& text) {
  if (text == "4:3") return true;
  if (text == "1:1" || text == "square") return false;
  return std::nullopt;
}

}  // namespace quendix
