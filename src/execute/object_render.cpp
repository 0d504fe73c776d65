// CompactLines and the three passes of an object render with everything they own.
#include "execute/object_render.h"

#include <memory>
#include <new>

#include "core/error_channel.h"
#include "execute/action_details.h"
#include "execute/camera_details.h"
#include "execute/light_pass.h"
#include "execute/render_run.h"
#include "execute/section_tokens.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "render/render_context.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "vga/graphics_mode.h"
#include "vga/graphics_text.h"
#include "video/frame_record.h"

namespace quendix {
namespace {

// What one render owns; null members mean the allocation failed (21 has been raised).
struct RenderAllocation {
  std::unique_ptr<RenderBuffers> buffers;
  std::unique_ptr<GlobalTable> globals;
  std::unique_ptr<CameraView> view;
};

// Failure is told through the raised error, not the return value: the caller must find
// KeyWaiting() false before it uses any member. The nothrow forms give null instead of throwing,
// so both kinds of failure end in the same check.
RenderAllocation AllocateRender() {
  RenderAllocation owned;
  owned.buffers = AllocateRenderBuffers();
  if (!owned.buffers) RaiseError(kErrorOutOfMemory);
  owned.globals.reset(new (std::nothrow) GlobalTable);
  owned.view.reset(new (std::nothrow) CameraView);
  if (!owned.globals || !owned.view) RaiseError(kErrorOutOfMemory);
  return owned;
}

void RunCameraPass(ObjectDocument& document, RenderRun& run) {
  std::vector<TokenLine> lines = TokenizeSection(document.cameraLines);
  // Asked after tokenizing, so a key or error that came up meanwhile keeps the camera lines from
  // running.
  if (!KeyWaiting()) RunCameraDetails(run.view, lines, run.config, run.buffers, run.globals);
}

void RunActionPass(ObjectDocument& document, RenderRun& run) {
  std::vector<TokenLine> lines = TokenizeSection(document.actionLines);
  if (!KeyWaiting()) RunActionDetails(lines, document, run);
}

// The light details shade what the action pass drew, pixel by pixel; without light lines the
// picture keeps the unlit colours of its primitives.
void RunLightPass(ObjectDocument& document, RenderRun& run) {
  if (document.lightLines.empty()) return;
  std::vector<TokenLine> lines = TokenizeSection(document.lightLines);
  // The false of a stopped light pass is dropped here; RenderObjectPasses asks KeyWaiting() for
  // the outcome.
  if (!KeyWaiting()) RunLightDetails(lines, run.view, run.buffers, run.config, &run.globals);
}

}  // namespace

void CompactLines(ScriptLines& lines) {
  for (std::string& line : lines) {
    try {
      // The copy is made from the length alone, so spare capacity of the old string is not carried
      // over; after the swap the old buffer goes with exact. If the copy throws, the swap is not
      // reached and the line keeps its text.
      std::string exact(line.data(), line.size());
      line.swap(exact);
    } catch (const std::bad_alloc&) {
      RaiseError(kErrorOutOfMemory);
    }
  }
}

// Gives up the stored picture and the spare room of the script lines before the render. From here
// the document has no picture until FrameAndStorePicture compresses a new one.
bool PrepareObjectRender(ObjectDocument& document) {
  document.picture.data.clear();
  document.picture.data.shrink_to_fit();
  document.picture.dataLength = 0;
  for (ObjectPart& part : document.parts) CompactLines(part.lines);
  CompactLines(document.actionLines);
  CompactLines(document.cameraLines);
  CompactLines(document.lightLines);
  return !KeyWaiting();
}

// The order matters: the light pass reads the camera view and the picture and luster that earlier
// passes leave in the shared run.
void RunObjectPasses(ObjectDocument& document, RenderRun& run) {
  RunCameraPass(document, run);
  if (!KeyWaiting()) RunActionPass(document, run);
  if (!KeyWaiting()) RunLightPass(document, run);
}

bool RenderObjectPasses(ObjectDocument& document, SystemConfig& config, std::uint8_t* picture) {
  RenderAllocation owned = AllocateRender();
  if (!KeyWaiting()) {
    // Reached only when no error is pending, so the members are not null. A null picture means
    // drawing straight to the screen.
    owned.buffers->picture = picture != nullptr ? picture : TheDisplay().graphics.data();
    *owned.globals = GlobalTable{};
    SeedRandom(1);  // every render draws the same RND sequence
    RenderRun run{config, *owned.globals, *owned.view, *owned.buffers};
    RunObjectPasses(document, run);
  }
  return !KeyWaiting();
}

int FrameColour(const SystemConfig& config) { return SettingNumber(config, kSettingObjectColor); }

void FrameAndStorePicture(ObjectDocument& document, const SystemConfig& config) {
  const int colour = FrameColour(config);
  DrawGraphicsRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, colour);
  DrawGraphicsText(4, 190, colour, std::string_view(document.name.data(), document.name.size()));
  // Compressed last, so that the frame and the name are part of the stored picture.
  CompressRect(document.picture, 0, 0, kScreenWidth, kScreenHeight);
  document.saved = 0;
}

}  // namespace quendix
