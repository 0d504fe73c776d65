// The shared state of one render: depth buffer and luster map, sampling parameters, camera view
// and the pixel offsets of the two screen coordinate systems.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "render/position_list.h"

namespace quendix {

constexpr int kRenderPixels = 320 * 200;
constexpr float kFarDepth = 1e15f;  // nothing drawn at this pixel yet

// The projection position of the last pixel plotted in a picture; the adaptive sampler measures
// its steps from it and DIAGNOSE shows it. It belongs to one picture: every picture starts it at
// (0, 0), so a document's picture depends on the document alone.
struct LastPlotted {
  float sx = 0.0f;
  float sy = 0.0f;
};

// The depth of every pixel (camera-space z of the nearest point drawn, smaller is nearer) and
// its luster, 2 bits a pixel (0 unlit, 1 matte, 2 glossy), the lowest offset in the lowest bits.
// picture is the 320 x 200 picture they belong to, one palette index a pixel, row 0 at the top,
// given by the driver of the render: graphics memory when a screen shows it while it draws, or
// a picture of its own.
struct RenderBuffers {
  std::array<float, kRenderPixels> depth{};
  std::array<std::uint8_t, kRenderPixels / 4> luster{};
  std::uint8_t* picture = nullptr;
  LastPlotted lastPlotted;
};

// Allocates the buffers of picture; null (nothing raised) when memory is short, so the caller can
// raise 21.
std::unique_ptr<RenderBuffers> AllocateRenderBuffers(std::uint8_t* picture);
// Every depth to kFarDepth, every luster to 0 and the last plotted position to (0, 0), as the
// camera pass leaves them at the start of every picture.
void ClearRenderBuffers(RenderBuffers& buffers);

// The luster entry of pixel offset; offset must be below kRenderPixels (callers refuse offsets
// off the screen, which 16-bit arithmetic can give up to 65535).
int LusterAt(const RenderBuffers& buffers, std::uint16_t offset);
void SetLusterAt(RenderBuffers& buffers, std::uint16_t offset, int luster);

// Projection scales and the camera's position list.
struct CameraView {
  float hs = 0.0f;
  float vs = 0.0f;
  PositionList camera;
};

// The sampling parameters of a render, in this order.
struct RenderParams {
  float horizontalScale = 0.0f;
  float verticalScale = 0.0f;
  float growthBase = 0.0f;
  float growthSlope = 0.0f;
  float distanceBias = 0.0f;
  float rasterStep = 0.0f;
};

// The parameters for quality q (0 to below 10) with the view's scales.
RenderParams MakeRenderParams(const CameraView& view, float quality);

// Returned for a position whose whole numbers do not fit 16 bits (NaN, infinite, huge): it names
// no pixel, like every offset of 64000 or more.
constexpr std::uint16_t kOffPicture = 0xFFFF;
// Script pixel (x, y), y counted from the bottom: (199 - trunc(y)) * 320 + trunc(x), 16-bit unsigned.
std::uint16_t ScriptPixelOffset(float x, float y);
// Centre-relative projection position, y up: (100 - ceil(sy)) * 320 + 160 + floor(sx), 16-bit unsigned.
std::uint16_t ProjectionPixelOffset(float sx, float sy);

}  // namespace quendix
