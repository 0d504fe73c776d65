// The depth-tested pixel write and script-pixel depth entries.
#include "render/depth_buffer.h"

#include "core/whole_numbers.h"

namespace quendix {

void PlotPixel(float sx, float sy, float depth, RenderBuffers& buffers, const ColourAndLuster& pair) {
  buffers.lastPlotted = LastPlotted{sx, sy};
  // A row above the screen wraps past the picture and is refused with every offset of 64000 or more.
  const std::uint16_t offset = ProjectionPixelOffset(sx, sy);
  if (offset >= kRenderPixels || pair.colour == 0) return;
  float& entry = buffers.depth[offset];
  if (!(depth <= entry)) return;  // something nearer is there (a NaN depth is never drawn)
  SetLusterAt(buffers, offset, pair.luster);
  buffers.picture[offset] = static_cast<std::uint8_t>(pair.colour & 0xFF);
  entry = depth;
}

bool ScriptPixelOnScreen(float x, float y, std::uint16_t& offset) {
  const auto column = WholeInt16(x, Rounding::kTowardZero);
  const auto row = WholeInt16(y, Rounding::kTowardZero);
  if (!column || !row || *column < 0 || *column >= 320 || *row < 0 || *row >= 200) return false;
  offset = static_cast<std::uint16_t>((199 - *row) * 320 + *column);
  return true;
}

float DepthAtScriptPixel(const RenderBuffers& buffers, float x, float y) {
  std::uint16_t offset = 0;
  return ScriptPixelOnScreen(x, y, offset) ? buffers.depth[offset] : kFarDepth;
}

void SetDepthAtScriptPixel(RenderBuffers& buffers, float x, float y, float depth) {
  std::uint16_t offset = 0;
  if (ScriptPixelOnScreen(x, y, offset)) buffers.depth[offset] = depth;
}

}  // namespace quendix
