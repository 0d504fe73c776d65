// GAPFILL: one-pixel holes of the background closed from their neighbours, across then down.
#include "render/gap_fill.h"

#include "platform/console.h"

namespace quendix {
namespace {

// Fills pixel o from neighbours o - apart and o + apart when it is a hole between two drawn
// pixels: the first neighbour's colour, the mean depth, and the luster of lusterFrom.
void FillHole(RenderBuffers& buffers, int o, int apart, int lusterFrom) {
  std::uint8_t* picture = buffers.picture;
  if (picture[o] != 0 || picture[o - apart] == 0 || picture[o + apart] == 0) return;
  picture[o] = picture[o - apart];
  buffers.depth[o] = (buffers.depth[o - apart] + buffers.depth[o + apart]) * 0.5f;
  SetLusterAt(buffers, static_cast<std::uint16_t>(o), LusterAt(buffers, static_cast<std::uint16_t>(lusterFrom)));
}

}  // namespace

bool FillGaps(RenderBuffers& buffers) {
  constexpr int kWidth = 320;
  constexpr int kHeight = 200;
  for (int u = 1; u < kWidth - 1; ++u) {
    if (KeyWaiting()) return false;
    for (int v = 0; v < kHeight; ++v) {
      const int o = kWidth * v + u;
      FillHole(buffers, o, 1, o + 1);
    }
  }
  for (int v = 1; v < kHeight - 1; ++v) {
    if (KeyWaiting()) return false;
    for (int u = 0; u < kWidth; ++u) {
      const int o = kWidth * v + u;
      FillHole(buffers, o, kWidth, o - kWidth);
    }
  }
  return true;
}

}  // namespace quendix
