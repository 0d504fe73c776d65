// The box of the window's picture for each display mode.
#include "frontends/sdl/sdl_window_layout.h"

#include <algorithm>
#include <string_view>

namespace quendix {

WindowAspect WindowAspectOf(const char* environmentValue) {
  // Tested first because a string_view cannot be built from a null pointer.
  if (environmentValue == nullptr) return WindowAspect::FourByThree;
  const std::string_view value(environmentValue);
  return value == "square" || value == "1:1" ? WindowAspect::Square : WindowAspect::FourByThree;
}

WindowBox NominalPictureSize(bool graphics, WindowAspect aspect) {
  return {0, 0, 640, graphics && aspect == WindowAspect::FourByThree ? 480 : 400};
}

WindowBox PictureBox(int width, int height, bool graphics, WindowAspect aspect) {
  const WindowBox nominal = NominalPictureSize(graphics, aspect);
  // Integer division keeps whole multiples: 1500 x 1000 at nominal 640 x 480 gives min(2, 2) = 2,
  // so a 1280 x 960 box at (110, 20).
  const int scale = std::min(width / nominal.w, height / nominal.h);
  int w = nominal.w * scale, h = nominal.h * scale;
  // Scale 0 would leave an empty box; 320 x 300 in text mode fits at 0.5 instead, giving 320 x 200
  // at (0, 50).
  if (scale < 1) {
    const double fit = std::min(static_cast<double>(width) / nominal.w, static_cast<double>(height) / nominal.h);
    w = std::max(1, static_cast<int>(nominal.w * fit));
    h = std::max(1, static_cast<int>(nominal.h * fit));
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

}  // namespace quendix
