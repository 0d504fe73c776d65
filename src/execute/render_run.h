// What one render owns and every pass borrows: the configuration, the global table, the camera
// view and the buffers with the picture they belong to.
#pragma once

#include "core/system_config.h"
#include "render/render_context.h"
#include "script/global_table.h"

namespace quendix {

// Created by the compile driver for one picture and handed down explicitly, so that nothing of a
// render lives in a program-wide place (a later driver may run several at once).
struct RenderRun {
  SystemConfig& config;
  GlobalTable& globals;
  CameraView& view;
  RenderBuffers& buffers;  // with buffers.picture, the 64000-byte picture being drawn
  // Set by Enter at a DIAGNOSE stop: the following DIAGNOSE statements of the run do not stop.
  // Cleared whenever an interpreter starts.
  bool diagnoseSkip = false;
};

}  // namespace quendix
