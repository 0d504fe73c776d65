// ExecuteObject: the screen around the render work of interpreter/object_render.
#include "editor/object_execute_screen.h"

#include "core/error_channel.h"
#include "interpreter/object_render.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "textui/error_report.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"
#include "vga/graphics_mode.h"
#include "vga/graphics_text.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// Whole seconds plus one, so the result is at least 1 while the clock does not run backwards: 400
// ms gives 1 and 2500 ms gives 3.
std::int32_t ElapsedSeconds(std::int64_t start_ms, std::int64_t end_ms) {
  return static_cast<std::int32_t>((end_ms - start_ms) / 1000 + 1);
}

}  // namespace

void ExecuteObject(ObjectDocument& document, SystemConfig& config) {
  ShowNotice("Please wait", kAttrMessage, 1);
  const bool ready = PrepareObjectRender(document);
  // Closes the notice before the test, so both outcomes leave the caller's window on top.
  PopWindow();
  if (!ready) return;  // the code stays pending for the editor

  const std::int64_t start_ms = ElapsedTimeMs();
  PushWindow(TextRect{1, 1, 80, 50});
  SetGraphicsMode(document.chart);
  bool completed = RenderObjectPasses(document, config, TheDisplay().graphics.data());
  // Taken before framing and the wait for a key, so the reported time covers the render passes
  // alone.
  const std::int64_t end_ms = ElapsedTimeMs();
  if (completed) {
    FrameAndStorePicture(document, config, TheDisplay().graphics.data());
    // A negative code means no error is pending; any other sends a fully rendered picture down the
    // failure path below.
    completed = PendingErrorCode() < 0;  // the compressed copy could not be made
  }
  if (!completed) {
    const int code = TakeStopCode();
    // Text mode and the caller's window come back before the report, which is drawn on the text
    // screen.
    SetTextMode(config);
    PopWindow();
    ReportError(config, code);
    return;
  }
  DrawGraphicsText(260, 190, FrameColour(config), "<ANY KEY>");
  ReadKey();
  SetTextMode(config);
  PopWindow();
  ReportProcessingTime(ElapsedSeconds(start_ms, end_ms), document.picture.dataLength);
}

}  // namespace quendix
