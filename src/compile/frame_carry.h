// The one thing a frame of an independent animation hands the next: the last plotted position,
// from which the adaptive sampler measures its first steps. A compile that begins a frame without
// having rendered the frame before it (a continued compile, a frame range, a worker of a parallel
// compile) finds that position here, so its frames are those of one whole compile.
#pragma once

#include <optional>

#include "documents/script_document.h"
#include "compile/animation_compile.h"
#include "compile/frame_independence.h"
#include "interpreter/render_run.h"
#include "render/depth_buffer.h"

namespace quendix {

// The frames of one whole compile of an animation whose frames are independent.
struct FrameSeries {
  AnimationDocument& document;
  AnimationTiming timing;
  bool restartSampler = false;  // no line reads back what was drawn (FrameIndependence::readsDrawing)
  int origin = 0;               // the frame the whole compile began with
  LastPlotted originPosition;   // the position it began from
};

// What rendering one frame showed about the position.
struct FrameCarry {
  LastPlotted incoming;            // the position the frame began from
  bool usedIncoming = false;       // the drawing measured from it: other pixels for another one
  LastPlotted outgoing;            // where the frame left it
  bool outgoingInherited = false;  // that follows from the incoming position
};

// True when the two positions are the same floats, bit for bit.
bool SamePosition(const LastPlotted& a, const LastPlotted& b);

// Renders frame from the incoming position, every pass when lit, otherwise only the camera and
// action passes, and tells how the position went. False with a code pending when it broke.
bool RenderCarriedFrame(FrameSeries& series, int frame, RenderRun& run, int& partIndex, LastPlotted incoming, bool lit,
                        FrameCarry& carry);

// The position frame begins from in the whole compile: the origin's own, or where the frame
// before left it, which the camera and action passes of the frames before it show, going back
// until a frame leaves a position that does not follow from the one it found (or to the origin).
// Nothing when more than reach frames would be needed or one of them breaks (its code taken).
std::optional<LastPlotted> FindStartingPosition(FrameSeries& series, int frame, RenderRun& run, int reach);

// For a compile of an animation whose frames are independent (rule) that begins after frame 0:
// sets the last plotted position to where start.firstFrame begins in one whole compile from
// frame 0, which begins from the position a program run starts with. So a continued compile or a
// frame range makes the frames of an uninterrupted compile. Nothing changes when a frame before
// breaks, or when the global table cannot be read back (the compile reports that itself).
void PlaceStartingPosition(AnimationDocument& document, SystemConfig& config, const CompileStart& start,
                           const FrameIndependence& rule);

}  // namespace quendix
