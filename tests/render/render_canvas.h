// A render's picture and buffers for the geometry tests: a picture of its own, cleared as the
// camera pass leaves it, and sampling parameters with chosen scales.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "render/render_context.h"

namespace quendix {

struct RenderCanvas {
  RenderCanvas() : buffers(AllocateRenderBuffers(picture.data())) { ClearRenderBuffers(*buffers); }
  // The pixel in column u (0..319 from the left) and row v (0..199 from the top).
  std::uint8_t At(int u, int v) const { return picture[v * 320 + u]; }
  float DepthAt(int u, int v) const { return buffers->depth[v * 320 + u]; }
  int LusterAtPixel(int u, int v) const { return LusterAt(*buffers, static_cast<std::uint16_t>(v * 320 + u)); }
  int CountColour(std::uint8_t colour) const {
    int n = 0;
    for (std::uint8_t p : picture) n += p == colour;
    return n;
  }

  std::array<std::uint8_t, kRenderPixels> picture{};  // before buffers, which point at it
  std::unique_ptr<RenderBuffers> buffers;
};

// Parameters for scales hs, vs at quality q.
inline RenderParams ParamsWithScales(float hs, float vs, float quality = 0.0f) {
  CameraView view;
  view.hs = hs;
  view.vs = vs;
  return MakeRenderParams(view, quality);
}

}  // namespace quendix
