// The picture every graphical front-end shows: the display memory drawn into 640 x 400 pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/psf_font.h"
#include "platform/machine.h"
#include "platform/mouse.h"

namespace quendix {

constexpr int kWindowImageWidth = 640;
constexpr int kWindowImageHeight = 400;

// Draws the display into pixels (0xAARRGGBB, 640 x 400, row by row): text mode as 80 x 50 cells
// of the font, graphics mode as 320 x 200 pixels doubled, with the mouse driver's pointer on top
// while it is shown in graphics mode.
void DrawWindowImage(const Display& display, const TextFont8x8& font, const MouseDriver& mouse,
                     std::vector<std::uint32_t>& pixels);

}  // namespace quendix
