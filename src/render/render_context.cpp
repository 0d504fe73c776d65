// The shared state of one render: buffers, sampling parameters and pixel offsets.
#include "render/render_context.h"

#include <cmath>
#include <new>

#include "core/whole_numbers.h"

namespace quendix {
namespace {

// row * 320 + column in 16-bit unsigned arithmetic, as the offset register wraps.
std::uint16_t Wrapped16(std::int32_t row, std::int32_t column) {
  // The unsigned casts make a negative row wrap instead of overflowing: row -1, column 0 gives
  // 65216, which is past the last pixel, 63999.
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(row) * 320u + static_cast<std::uint32_t>(column));
}

}  // namespace

std::unique_ptr<RenderBuffers> AllocateRenderBuffers(std::uint8_t* picture) {
  // Depths begin at 0, nearer than anything drawn, so ClearRenderBuffers has to run before the
  // first drawing. The buffers only point to the picture and do not free it.
  std::unique_ptr<RenderBuffers> buffers(new (std::nothrow) RenderBuffers);
  if (buffers) buffers->picture = picture;
  return buffers;
}

void ClearRenderBuffers(RenderBuffers& buffers) {
  buffers.depth.fill(kFarDepth);
  buffers.luster.fill(0);
  buffers.lastPlotted = LastPlotted{};
}

int LusterAt(const RenderBuffers& buffers, std::uint16_t offset) {
  return (buffers.luster[offset / 4u] >> (2 * (offset % 4u))) & 3;
}

void SetLusterAt(RenderBuffers& buffers, std::uint16_t offset, int luster) {
  const unsigned shift = 2 * (offset % 4u);
  std::uint8_t& byte = buffers.luster[offset / 4u];
  // The pixel's two bits are cleared before the new ones go in, and the other three pixels of the
  // byte keep theirs. Offset 6 is byte 1, bits 4 and 5.
  byte = static_cast<std::uint8_t>((byte & ~(3u << shift)) | ((static_cast<unsigned>(luster) & 3u) << shift));
}

RenderParams MakeRenderParams(const CameraView& view, float quality) {
  const float fraction = quality / 10.0f;
  const float t = 0.5f * std::pow(fraction, 0.32f);
  RenderParams params;
  params.horizontalScale = view.hs;
  params.verticalScale = view.vs;
  // Base and slope add up to 1, so the growth limit in ScaledStep joins the unlimited step without
  // a jump at one pixel.
  params.growthBase = 0.5f + t;
  params.growthSlope = 0.5f - t;
  // The added 0.01 keeps the measured distance above 0 when a sample has not moved, since
  // ScaledStep divides by it.
  params.distanceBias = std::pow(fraction, 2.4f) + 0.01f;
  params.rasterStep = 1.0f - 0.075f * quality;
  return params;
}

std::uint16_t ScriptPixelOffset(float x, float y) {
  const auto column = WholeInt16(x, Rounding::kTowardZero);
  const auto row = WholeInt16(y, Rounding::kTowardZero);
  if (!column || !row) return kOffPicture;
  return Wrapped16(199 - *row, *column);
}

std::uint16_t ProjectionPixelOffset(float sx, float sy) {
  const auto column = WholeInt16(sx, Rounding::kDown);
  const auto row = WholeInt16(sy, Rounding::kUp);
  if (!column || !row) return kOffPicture;
  // Position (-0.5, 0.5) gives column 159 and row 99, offset 31839.
  return Wrapped16(100 - *row, 160 + *column);
}

}  // namespace quendix
