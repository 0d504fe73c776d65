// The adaptive drawing sample and the neighbour distance measure.
#include "render/sampling.h"

#include <cmath>

#include "render/float_functions.h"

namespace quendix {
namespace {

// Samples this far out (or more) are off the screen; the step aims one pixel inside the border.
constexpr float kViewHalfWidth = 159.9f;
constexpr float kViewHalfHeight = 99.9f;
constexpr float kInsideHalfWidth = 158.9f;
constexpr float kInsideHalfHeight = 98.9f;

// The step scaled by the screen distance d moved since the last plotted pixel; below one pixel
// the growth is limited by the growth base and slope.
float ScaledStep(float step, float d, const RenderParams& params) {
  if (d < 1.0f) d = d * params.growthSlope + params.growthBase;
  return step / d;
}

}  // namespace

SampleResult PlotSample(Point3 p, RenderBuffers& buffers, const RenderParams& params, SampleStatistics& statistics,
                        const ColourAndLuster& pair, bool havePrevious) {
  if (!(p.z >= 1.0f)) {  // behind the camera (a NaN depth too)
    statistics.pixelSize = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    statistics.nextStep = statistics.pixelSize;
    buffers.lastPlotted = LastPlotted{};
    return kSampleBehindCamera;
  }
  const float hs = params.horizontalScale;
  const float vs = params.verticalScale;
  const float sy = vs * p.y / p.z;
  const float sx = hs * p.x / p.z;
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

void MeasureNeighbourDistance(Point3 neighbour, const RenderBuffers& buffers, const RenderParams& params,
                              SampleStatistics& statistics, NeighbourSlot slot) {
  const LastPlotted last = buffers.lastPlotted;
  const float sx = params.horizontalScale * neighbour.x / neighbour.z;
  const float sy = params.verticalScale * neighbour.y / neighbour.z;
  const float d = FloatHypot(sx - last.sx, sy - last.sy) + params.distanceBias;
  float& largest = slot == kNeighbourRow ? statistics.rowLargestDistance : statistics.layerLargestDistance;
  if (d > largest) largest = d;
}

}  // namespace quendix
