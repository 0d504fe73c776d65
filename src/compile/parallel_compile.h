// An animation whose frames are independent, compiled by worker processes that each render runs
// of frames. The compile keeps the frames in order as they arrive and renders itself whatever a
// worker broke on or never sent, so the video file and the global variables file are those of
// the compile in order. Processes rather than threads: the display, the error channel, the
// random generator, the drawing state and the current directory are program-wide, and a process
// has its own of each.
#pragma once

#include <functional>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "compile/animation_compile.h"
#include "platform/child_process.h"

namespace quendix {

struct FrameWorkers {
  int count = 0;
  // Starts one worker that serves this document's frames (see ServeFrames); null when it cannot.
  std::function<ChildProcessHandle()> start;
};

struct ParallelReport {
  int workers = 0;             // workers started
  int framesRenderedHere = 0;  // frames the compile rendered itself
  int workersLost = 0;         // workers that ended, or said something wrong, before their work was done
};

// As CompileAnimationFrames, for a document whose frames are independent: the frames from
// start.firstFrame up to start.endFrame, the stop request asked before every frame is kept,
// progress after each, the global table fresh or read back; the frames it renders itself are drawn
// into picture. The reported time is the time that passed, not this process's own.
CompileOutcome CompileFramesInParallel(AnimationDocument& document, SystemConfig& config, const CompileStart& start,
                                       std::uint8_t* picture, const CompileOptions& options, const FrameWorkers& workers,
                                       ParallelReport& report);

}  // namespace quendix
