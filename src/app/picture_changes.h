// What changed between two pictures of one size: the smallest rectangle that holds it.
#pragma once

#include <cstdint>

#include "app/picture_look.h"

namespace quendix {

struct PictureRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The smallest rectangle that holds every pixel of picture that differs from previous (the same
// size, row after row); the top left pixel alone when none does, since a frame is still written
// for its time on the screen.
PictureRect ChangedRectangle(const ScaledPicture& picture, const std::uint8_t* previous);

}  // namespace quendix
