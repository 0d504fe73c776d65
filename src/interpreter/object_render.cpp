// The object render: its sections compacted, the three passes with everything they own, the frame.
#include "interpreter/object_render.h"

#include "interpreter/picture_passes.h"
#include "interpreter/render_run.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "render/render_context.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "vga/graphics_mode.h"
#include "vga/graphics_text.h"
#include "video/frame_record.h"

namespace quendix {

// Takes one object document from its raw lines to a framed picture stored in the document. The
// line sections are compacted first, then the camera, action and light passes draw into the
// caller's picture, and framing finally compresses that picture into the document. Preparation and
// rendering report through KeyWaiting, so a pending error code and a pressed key stop the work
// alike.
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

void RunObjectPasses(ObjectDocument& document, RenderRun& run) {
  RunCameraPass(document.cameraLines, run);
  // The passes return nothing, so polling before the next one is how a failure in the previous
  // pass is noticed.
  if (!KeyWaiting()) RunActionPass(document.actionLines, document, run);
  if (!KeyWaiting()) RunLightPass(document.lightLines, run);
}

bool RenderObjectPasses(ObjectDocument& document, SystemConfig& config, std::uint8_t* picture) {
  RenderRecords owned = AllocateRenderRecords(picture);
  // A failed allocation has raised a code, so this test also keeps the null members from being
  // dereferenced below.
  if (!KeyWaiting()) {
    *owned.globals = GlobalTable{};
    SeedRandom(1);  // every render draws the same RND sequence
    RenderRun run{config, *owned.globals, *owned.view, *owned.buffers};
    RunObjectPasses(document, run);
  }
  return !KeyWaiting();
}

int FrameColour(const SystemConfig& config) { return SettingNumber(config.settings, kSettingObjectColor); }

void FrameAndStorePicture(ObjectDocument& document, const SystemConfig& config, std::uint8_t* picture) {
  const int colour = FrameColour(config);
  // The rectangle takes its last column and row, hence the minus one.
  DrawPictureRect(picture, 0, 0, kScreenWidth - 1, kScreenHeight - 1, colour);
  DrawPictureText(picture, 4, 190, colour, std::string_view(document.name.data(), document.name.size()));
  // Compressing comes last so that the stored copy includes the frame and the name.
  CompressRect(document.picture, picture, 0, 0, kScreenWidth, kScreenHeight);
  document.saved = 0;
}

}  // namespace quendix
