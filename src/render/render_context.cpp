// The shared state of one render: buffers, sampling parameters and pixel offsets.
#include "render/render_context.h"

#include <cmath>
#include <new>

namespace quendix {
namespace {

// trunc or floor/ceil result taken modulo 65536, as a 16-bit register holds it (NaN gives 0).
std::uint16_t Wrap16(double whole) {
  if (std::isnan(whole) || std::isinf(whole)) return 0;
  double low = std::fmod(whole, 65536.0);
  if (low < 0) low += 65536.0;
  return static_cast<std::uint16_t>(low);
}

}  // namespace

std::unique_ptr<RenderBuffers> AllocateRenderBuffers() {
  return std::unique_ptr<RenderBuffers>(new (std::nothrow) RenderBuffers);
}

void ClearRenderBuffers(RenderBuffers& buffers) {
  buffers.depth.fill(kFarDepth);
  buffers.luster.fill(0);
}

int LusterAt(const RenderBuffers& buffers, std::uint16_t offset) {
  return (buffers.luster[offset / 4u] >> (2 * (offset % 4u))) & 3;
}

void SetLusterAt(RenderBuffers& buffers, std::uint16_t offset, int luster) {
  const unsigned shift = 2 * (offset % 4u);
  std::uint8_t& byte = buffers.luster[offset / 4u];
  byte = static_cast<std::uint8_t>((byte & ~(3u << shift)) | ((static_cast<unsigned>(luster) & 3u) << shift));
}

RenderParams MakeRenderParams(const CameraView& view, float quality) {
  const float fraction = quality / 10.0f;
  const float t = 0.5f * std::pow(fraction, 0.32f);
  RenderParams params;
  params.horizontalScale = view.hs;
  params.verticalScale = view.vs;
  params.growthBase = 0.5f + t;
  params.growthSlope = 0.5f - t;
  params.distanceBias = std::pow(fraction, 2.4f) + 0.01f;
  params.rasterStep = 1.0f - 0.075f * quality;
  return params;
}

std::uint16_t ScriptPixelOffset(float x, float y) {
  const std::uint16_t column = Wrap16(std::trunc(x));
  const auto row = static_cast<std::uint16_t>(199u - Wrap16(std::trunc(y)));
  return static_cast<std::uint16_t>(row * 320u + column);
}

std::uint16_t ProjectionPixelOffset(float sx, float sy) {
  const auto row = static_cast<std::uint16_t>(100u - Wrap16(std::ceil(sy)));
  const auto column = static_cast<std::uint16_t>(160u + Wrap16(std::floor(sx)));
  return static_cast<std::uint16_t>(row * 320u + column);
}

}  // namespace quendix
