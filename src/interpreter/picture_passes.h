// The pieces every picture is made of, shared by the object render and the animation compile:
// the records a render owns, and the camera, action and light passes over sections of lines.
#pragma once

#include <memory>

#include "documents/script_document.h"
#include "interpreter/render_run.h"
#include "render/render_context.h"
#include "script/global_table.h"

namespace quendix {

// Moves every line text into a block of exactly its length. A line that cannot be moved keeps its
// old block and text, and code 21 is left pending.
void CompactLines(ScriptLines& lines);

// What one render owns, drawing into picture (64000 bytes, given by the driver). A null member
// means its allocation failed, and 21 has been raised.
struct RenderRecords {
  std::unique_ptr<RenderBuffers> buffers;
  std::unique_ptr<GlobalTable> globals;
  std::unique_ptr<CameraView> view;
};
RenderRecords AllocateRenderRecords(std::uint8_t* picture);

// Each pass tokenizes its lines (which the tokenizer may upper-case in places) and runs them
// unless a key or code is waiting afterwards. The camera pass clears the picture and the buffers
// and fixes the projection; the action pass places and draws object (its parts, with its action
// position list); the light pass shades what was drawn, and is skipped without light lines.
void RunCameraPass(ScriptLines& cameraLines, RenderRun& run);
void RunActionPass(ScriptLines& actionLines, ObjectDocument& object, RenderRun& run);
void RunLightPass(ScriptLines& lightLines, RenderRun& run);

}  // namespace quendix
