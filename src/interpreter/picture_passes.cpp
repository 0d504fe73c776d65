// The records of a render and the three passes over sections of lines.
#include "interpreter/picture_passes.h"

#include <new>
#include <vector>

#include "core/error_channel.h"
#include "interpreter/action_details.h"
#include "interpreter/camera_details.h"
#include "interpreter/light_pass.h"
#include "interpreter/section_tokens.h"
#include "platform/console.h"

namespace quendix {

// Supplies the records a render owns and runs its passes, each turning a section's lines into
// tokens that live only as long as that pass. Failures travel as pending codes, not return values,
// so KeyWaiting stands between tokenizing and running.
void CompactLines(ScriptLines& lines) {
  for (std::string& line : lines) {
    try {
      std::string exact(line.data(), line.size());
      // The swap happens only once the copy exists; the old block is then freed with exact at the
      // end of each turn.
      line.swap(exact);
    } catch (const std::bad_alloc&) {
      RaiseError(kErrorOutOfMemory);
    }
  }
}

RenderRecords AllocateRenderRecords(std::uint8_t* picture) {
  RenderRecords owned;
  owned.buffers = AllocateRenderBuffers(picture);
  if (!owned.buffers) RaiseError(kErrorOutOfMemory);
  // The nothrow form gives null on failure, which the test below turns into a code.
  owned.globals.reset(new (std::nothrow) GlobalTable);
  owned.view.reset(new (std::nothrow) CameraView);
  if (!owned.globals || !owned.view) RaiseError(kErrorOutOfMemory);
  return owned;
}

void RunCameraPass(ScriptLines& cameraLines, RenderRun& run) {
  std::vector<TokenLine> lines = TokenizeSection(cameraLines);
  if (!KeyWaiting()) RunCameraDetails(run.view, lines, run.config, run.buffers, run.globals);
}

void RunActionPass(ScriptLines& actionLines, ObjectDocument& object, RenderRun& run) {
  std::vector<TokenLine> lines = TokenizeSection(actionLines);
  if (!KeyWaiting()) RunActionDetails(lines, object, run);
}

// Without light lines the picture keeps the unlit colours of its primitives.
void RunLightPass(ScriptLines& lightLines, RenderRun& run) {
  if (lightLines.empty()) return;
  std::vector<TokenLine> lines = TokenizeSection(lightLines);
  // The fast flag is read only now, so the value left in the drawing state by earlier passes
  // applies.
  if (!KeyWaiting()) RunLightDetails(lines, run.view, run.buffers, run.config, &run.globals, run.drawing.fastFlag != 0);
}

}  // namespace quendix
