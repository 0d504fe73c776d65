// Frames rendered from a given last plotted position, and the position a frame begins from.
#include "compile/frame_carry.h"

#include <bit>

#include "core/error_channel.h"
#include "interpreter/picture_passes.h"
#include "platform/console.h"

namespace quendix {

// Renders frames from a chosen last plotted position and works out the position a later frame
// begins from. The position lives in the shared TheLastPlotted: RenderCarriedFrame sets it,
// FindStartingPosition searches with it, and PlaceStartingPosition leaves the result there for the
// compile that follows. Positions are compared by bit pattern, so 0.0 and -0.0 differ while a NaN
// equals an identical NaN.
bool SamePosition(const LastPlotted& a, const LastPlotted& b) {
  return std::bit_cast<std::uint32_t>(a.sx) == std::bit_cast<std::uint32_t>(b.sx) &&
         std::bit_cast<std::uint32_t>(a.sy) == std::bit_cast<std::uint32_t>(b.sy);
}

// The position is set before the watch begins, and both are read only after the passes have run.
// The carry is filled in even when rendering fails.
bool RenderCarriedFrame(FrameSeries& series, int frame, RenderRun& run, int& partIndex, LastPlotted incoming, bool lit,
                        FrameCarry& carry) {
  TheLastPlotted() = incoming;
  BeginLastPlottedWatch();
  const float time = FrameTime(series.timing, frame);
  const bool rendered = lit ? RenderAnimationFrame(series.document, frame, time, run, partIndex, series.restartSampler)
                            : PlotAnimationFrame(series.document, frame, time, run, partIndex, series.restartSampler);
  const LastPlottedWatch& watch = TheLastPlottedWatch();
  carry = FrameCarry{incoming, watch.inheritedUsed, TheLastPlotted(), watch.positionInherited};
  return rendered;
}

std::optional<LastPlotted> FindStartingPosition(FrameSeries& series, int frame, RenderRun& run, int reach) {
  if (frame <= series.origin) return series.originPosition;
  int partIndex = 0;
  FrameCarry carry;
  // Back from the frame before, each from a guess, until one leaves a position of its own.
  int known = frame - 1;
  for (;; --known) {
    // For frame 10 with a reach of 3, frames 9, 8 and 7 are tried before giving up.
    if (frame - known > reach) return std::nullopt;
    const LastPlotted from = known == series.origin ? series.originPosition : TheLastPlotted();
    if (!RenderCarriedFrame(series, known, run, partIndex, from, false, carry)) break;
    if (known == series.origin || !carry.outgoingInherited) break;
  }
  // Then forward again from there, each frame from where the one before left the position.
  for (int next = known + 1; next < frame && !KeyWaiting(); ++next) {
    RenderCarriedFrame(series, next, run, partIndex, carry.outgoing, false, carry);
  }
  if (KeyWaiting()) {
    TakePendingError();
    return std::nullopt;
  }
  return carry.outgoing;
}

// Passing firstFrame as the reach lets the search go back as far as frame 0. When nothing is
// found, the position from before the search is put back, since the trial frames overwrite it.
void PlaceStartingPosition(AnimationDocument& document, SystemConfig& config, const CompileStart& start,
                           const FrameIndependence& rule) {
  if (start.firstFrame <= 0 || !rule.independent || KeyWaiting()) return;
  RenderRecords records = AllocateRenderRecords();
  if (!KeyWaiting()) StartGlobals(*records.globals, config, start);
  if (KeyWaiting()) {
    TakePendingError();
    return;
  }
  FrameSeries series{document, start.timing, !rule.readsDrawing, 0, LastPlotted{}};
  RenderRun run{config, *records.globals, *records.view, *records.buffers};
  const LastPlotted before = TheLastPlotted();
  const std::optional<LastPlotted> found = FindStartingPosition(series, start.firstFrame, run, start.firstFrame);
  TheLastPlotted() = found.value_or(before);
}

}  // namespace quendix
