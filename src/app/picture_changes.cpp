// The changed rectangle behind the later frames of GIF and APNG files.
#include "app/picture_changes.h"

#include <cstring>

namespace quendix {

namespace {

// Finds the bounds of the difference between a picture and the pixels before it. Whole rows are
// compared first, from the top and then from the bottom, and only the rows between are searched
// for the left and right edges. Both pixel buffers must hold width times height bytes without
// padding.
const std::uint8_t* RowOf(const ScaledPicture& picture, const std::uint8_t* pixels, int y) {
  return pixels + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(y);
}

bool RowsEqual(const ScaledPicture& picture, const std::uint8_t* previous, int y) {
  return std::memcmp(RowOf(picture, picture.pixels.data(), y), RowOf(picture, previous, y),
                     static_cast<std::size_t>(picture.width)) == 0;
}

}  // namespace

PictureRect ChangedRectangle(const ScaledPicture& picture, const std::uint8_t* previous) {
  int top = 0;
  while (top < picture.height && RowsEqual(picture, previous, top)) ++top;
  if (top == picture.height) return PictureRect{.left = 0, .top = 0, .width = 1, .height = 1};
  // The loop below needs no bound, as row top is known to differ.
  int bottom = picture.height - 1;
  while (RowsEqual(picture, previous, bottom)) --bottom;
  // Each row is searched only outside the span found so far.
  int left = picture.width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* now = RowOf(picture, picture.pixels.data(), y);
    const std::uint8_t* before = RowOf(picture, previous, y);
    int x = 0;
    while (x < left && now[x] == before[x]) ++x;
    left = x;
    x = picture.width - 1;
    while (x > right && now[x] == before[x]) --x;
    right = x;
  }
  return PictureRect{.left = left, .top = top, .width = right - left + 1, .height = bottom - top + 1};
}

}  // namespace quendix
