// The adaptive drawing sample and the neighbour distance measure.
#include "render/sampling.h"

#include <algorithm>
#include <cmath>

#include "render/float_functions.h"

namespace quendix {
namespace {

// Samples this far out (or more) are off the screen; the step aims one pixel inside the border.
constexpr float kViewHalfWidth = 159.9f;
constexpr float kViewHalfHeight = 99.9f;
constexpr float kInsideHalfWidth = 158.9f;
constexpr float kInsideHalfHeight = 98.9f;
// The open window the segment between two samples must meet for their gap to show.
constexpr float kWindowHalfWidth = 160.0f;
constexpr float kWindowHalfHeight = 100.0f;

// The step scaled by the screen distance d moved since the last plotted pixel; below one pixel
// the growth is limited by the growth base and slope.
float ScaledStep(float step, float d, const RenderParams& params) {
  if (d < 1.0f) d = d * params.growthSlope + params.growthBase;
  return step / d;
}

}  // namespace

SampleResult PlotSample(const ScreenSample& sample, RenderBuffers& buffers, const RenderParams& params,
                        SampleStatistics& statistics, const ColourAndLuster& pair, bool havePrevious) {
  const Point3& p = sample.point;
  if (!(p.z >= 1.0f)) {  // behind the camera (a NaN depth too)
    statistics.pixelSize = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    statistics.nextStep = statistics.pixelSize;
    buffers.lastPlotted = LastPlotted{};
    return kSampleBehindCamera;
  }
  const float hs = params.horizontalScale;
  const float vs = params.verticalScale;
  const float sx = sample.sx;
  const float sy = sample.sy;
  const bool outsideRows = sy < -kViewHalfHeight || sy > kViewHalfHeight;
  if (sx < -kViewHalfWidth || sx > kViewHalfWidth) {
    const float dx = p.z / hs * (std::fabs(sx) - kInsideHalfWidth);
    statistics.pixelSize =
        outsideRows ? FloatHypot(dx, p.z / vs * (std::fabs(sy) - kInsideHalfHeight)) : std::fabs(dx);
  } else if (outsideRows) {
    statistics.pixelSize = std::fabs(p.z / vs * (std::fabs(sy) - kInsideHalfHeight));
  } else {
    statistics.pixelSize = p.z / hs;
    if (!havePrevious) {
      statistics.nextStep = statistics.pixelSize;
    } else {
      const LastPlotted last = buffers.lastPlotted;
      const float d = FloatHypot(sx - last.sx, sy - last.sy) + params.distanceBias;
      statistics.nextStep = ScaledStep(statistics.nextStep, d, params);
    }
    PlotPixel(sx, sy, p.z, buffers, pair);
    return kSamplePlotted;
  }
  statistics.nextStep = statistics.pixelSize;
  return kSampleOutOfView;
}

void MeasureNeighbourDistance(const ScreenSample& neighbour, const RenderBuffers& buffers, const RenderParams& params,
                              SampleStatistics& statistics, NeighbourSlot slot) {
  const LastPlotted last = buffers.lastPlotted;
  const float d = FloatHypot(neighbour.sx - last.sx, neighbour.sy - last.sy) + params.distanceBias;
  float& largest = slot == kNeighbourRow ? statistics.rowLargestDistance : statistics.layerLargestDistance;
  if (d > largest) largest = d;
}

namespace {

// Whether the segment from a to b meets the open screen window, clipped against its four sides.
bool SegmentMeetsWindow(float ax, float ay, float bx, float by) {
  double enter = 0.0;
  double leave = 1.0;
  const double d[2] = {static_cast<double>(bx) - ax, static_cast<double>(by) - ay};
  const double start[2] = {ax, ay};
  const double border[2] = {kWindowHalfWidth, kWindowHalfHeight};
  for (int axis = 0; axis < 2; ++axis) {
    for (const double side : {-border[axis], border[axis]}) {
      // inside: (value - side) * sign > 0, with sign pointing into the window
      const double sign = side < 0.0 ? 1.0 : -1.0;
      const double at = (start[axis] - side) * sign;
      const double along = d[axis] * sign;
      if (along == 0.0) {
        if (at <= 0.0) return false;
        continue;
      }
      const double t = -at / along;
      if (along > 0.0) {
        enter = std::max(enter, t);
      } else {
        leave = std::min(leave, t);
      }
    }
  }
  return enter < leave;
}

}  // namespace

float ScreenGap(const ScreenSample& a, const ScreenSample& b) {
  if (!(a.point.z >= 1.0f) || !(b.point.z >= 1.0f)) return -1.0f;
  const float ax = a.sx;
  const float ay = a.sy;
  const float bx = b.sx;
  const float by = b.sy;
  const float gap = FloatHypot(bx - ax, by - ay);
  if (!std::isfinite(gap)) return -1.0f;
  // Both ends inside the open window: the segment meets it, with no clipping to do.
  const bool aInside = std::fabs(ax) < kWindowHalfWidth && std::fabs(ay) < kWindowHalfHeight;
  const bool bInside = std::fabs(bx) < kWindowHalfWidth && std::fabs(by) < kWindowHalfHeight;
  if (aInside && bInside) return gap;
  return SegmentMeetsWindow(ax, ay, bx, by) ? gap : -1.0f;
}

float RetakeFactor(float gap, const RenderParams& params, bool firstRetake) {
  constexpr float kHalf = 0.5f;
  if (!firstRetake) return kHalf;
  const float aim = (1.0f - params.distanceBias) / gap;
  return aim > 0.0f && aim < kHalf ? aim : kHalf;
}

}  // namespace quendix
