// What one render owns and every pass borrows: the configuration, the global table, the camera
// view and the buffers with the picture they belong to.
#pragma once

#include <cstdint>

#include "core/system_config.h"
#include "interpreter/drawing_state.h"
#include "render/render_context.h"
#include "script/global_table.h"

namespace quendix {

// What the draw loops drew in one render, for tests and benchmarks.
struct DrawCounts {
  std::uint64_t samples = 0;    // adaptive samples taken
  std::uint64_t plotted = 0;    // of those, plotted in view
  std::uint64_t segments = 0;   // mesh segments
  std::uint64_t triangles = 0;  // mesh triangles
};

// Created by the compile driver for one picture and handed down explicitly, so that nothing of a
// render lives in a program-wide place.
struct RenderRun {
  SystemConfig& config;
  GlobalTable& globals;
  CameraView& view;
  RenderBuffers& buffers;  // with buffers.picture, the 64000-byte picture being drawn
  // The drawing state of the running script: set from the settings when each object's action
  // details start, changed by its statements, saved and restored by FOR and CALL.
  DrawingState drawing;
  // The position list of the action details being run: each object's placement, which its
  // parts are drawn with. Emptied when the action details of an object start.
  PositionList actionPositions;
  // Set by Enter at a DIAGNOSE stop: the following DIAGNOSE statements of the run do not stop.
  // Cleared whenever an interpreter starts.
  bool diagnoseSkip = false;
  DrawCounts drawCounts;
};

}  // namespace quendix
