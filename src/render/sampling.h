// The adaptive drawing sample: one transformed point plotted with the measures that choose the
// draw loops' next steps.
#pragma once

#include "render/depth_buffer.h"
#include "render/position_list.h"
#include "render/render_context.h"

namespace quendix {

// The six measures of a draw group's adaptive sampling (object units at the sample's depth).
struct SampleStatistics {
  float pixelSize = 0.0f;              // 1: size of one pixel here, or the distance outside the view
  float nextStep = 0.0f;               // 2: the next step of the innermost loop
  float rowSmallestPixel = 0.0f;       // 3: smallest pixel size of the current row
  float rowLargestDistance = 0.0f;     // 4: largest screen distance to the previous row
  float layerSmallestPixel = 0.0f;     // 5: smallest pixel size of the current layer
  float layerLargestDistance = 0.0f;   // 6: largest screen distance to the previous layer
};

enum SampleResult : int { kSamplePlotted = 0, kSampleOutOfView = 1, kSampleBehindCamera = 2 };

// A camera-space point with its place on the screen, hs * x / z and vs * y / z, projected once
// for all the measures of a sample that read it (a place no use reads when z < 1).
struct ScreenSample {
  Point3 point;
  float sx = 0.0f;
  float sy = 0.0f;
};
inline ScreenSample ProjectSample(Point3 p, const RenderParams& params) {
  return ScreenSample{p, params.horizontalScale * p.x / p.z, params.verticalScale * p.y / p.z};
}

// Plots the projected camera-space sample p when it is in view and sets statistics 1 and 2:
// behind the camera (z < 1) both become its distance from the eye; out of view, statistic 1 is
// how far it lies outside the screen (one pixel inside the border) and statistic 2 the same; in
// view, statistic 1 is z / hs and statistic 2 is scaled by the screen distance from the last
// plotted pixel (with the growth limit below one pixel) when there is a previous sample.
SampleResult PlotSample(const ScreenSample& p, RenderBuffers& buffers, const RenderParams& params,
                        SampleStatistics& statistics, const ColourAndLuster& pair, bool havePrevious);

enum NeighbourSlot : int { kNeighbourRow = 0, kNeighbourLayer = 1 };

// Raises statistic 4 (row) or 6 (layer) to the screen distance of the projected neighbour from
// the picture's last plotted pixel, plus the distance bias, when that is larger.
void MeasureNeighbourDistance(const ScreenSample& neighbour, const RenderBuffers& buffers, const RenderParams& params,
                              SampleStatistics& statistics, NeighbourSlot slot);

// Two samples farther apart on the screen than this, in pixels, leave a gap between them that the
// draw loops close by taking the step again smaller. Steps settle at 1 - bias pixels (at most
// 0.99) and grow only while the last one measured less than a pixel, so a surface whose screen
// speed holds never reaches the limit: only a first step in units that are no lengths, or a
// stretch where the surface suddenly runs half as fast again across the screen, does.
constexpr float kHoleLimit = 1.5f;

// Retakes of one step before a loop keeps the sample as it is: a surface that jumps across the
// screen (an IF in its body, a seam) keeps its jump, however small the step.
constexpr int kMostRetakes = 6;

// The screen distance in pixels between the projected samples a and b, when it tells whether a
// gap shows: -1 when either lies behind the camera (z < 1) or the segment between them passes
// outside the screen; a distance that is no finite number counts as -1 too.
float ScreenGap(const ScreenSample& a, const ScreenSample& b);

// Whether ScreenGap(a, b) is surely no more than the hole limit, told without its square root:
// the same differences and squared distance as ScreenGap's, at most the limit squared. False
// leaves it open (ScreenGap decides).
inline bool WithinHoleLimit(const ScreenSample& a, const ScreenSample& b) {
  const double dx = b.sx - a.sx;
  const double dy = b.sy - a.sy;
  return dx * dx + dy * dy <= static_cast<double>(kHoleLimit) * kHoleLimit;
}

// The factor by which a step that left a gap of `gap` pixels is taken again: at least halved, and
// on its first retake scaled straight to the spacing the loops aim for (1 - bias pixels).
float RetakeFactor(float gap, const RenderParams& params, bool firstRetake);

}  // namespace quendix
