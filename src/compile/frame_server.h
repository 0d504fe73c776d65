// A worker process of a parallel compile: frames rendered as the compile asks for them, each
// sent back compressed with what it showed about the last plotted position.
#pragma once

#include "core/system_config.h"
#include "documents/script_document.h"
#include "compile/frame_independence.h"

namespace quendix {

// How far back a worker goes to find where the frame before its first one left the last
// plotted position; the compile checks every frame in order and renders again what was wrong.
constexpr int kWorkerPositionReach = 4;

// Reads the start message and then frame jobs from standard input until it ends, renders every
// frame of each job in order with the graphics memory as its picture, and writes one frame
// message for each to standard output. The document must have passed its checks and be
// prepared; rule is its FrameIndependence. Returns 0 at the end of the input, 1 when the
// messages are wrong or the output cannot be written.
int ServeFrames(AnimationDocument& document, SystemConfig& config, const FrameIndependence& rule);

}  // namespace quendix
