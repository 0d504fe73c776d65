// DIAGNOSE in frame scripts: the compressed size of the screen and the listed items, on the picture or to the hook.
#include <string>

#include "core/error_channel.h"
#include "execute/frame_run.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "script/strings.h"
#include "video/frame_record.h"
#include "video/run_encoder.h"
#include "vga/graphics_text.h"

namespace quendix {
namespace {

constexpr int kMaxItemsLength = 51;
constexpr int kEnterKey = 13;
constexpr int kEscKey = 27;

// "SIZE n BYTES": what the whole screen compresses to, with the length word of every row.
std::string ScreenSizeHeader() {
  const std::uint8_t* picture = TheDisplay().graphics.data();
  long bytes = 0;
  for (int row = 0; row < kScreenHeight; ++row) bytes += MeasureRuns(picture + row * kScreenWidth, kScreenWidth) + 2;
  return "SIZE " + std::to_string(bytes) + " BYTES";
}

// A key as the console gives it, an extended key as its scan code.
int ReadDiagnoseKey() {
  const int key = ReadRawKey();
  return key == 0 ? ReadRawKey() : key;
}

// The two lines over the top of the picture until a key: Enter lets the later DIAGNOSE lines
// of the run go by, Esc stops the run.
void ShowOnPicture(FrameRun& run, const std::string& header, const std::string& items) {
  FrameRecordHandle strip = CaptureRect(1, 1, 318, 17);
  DrawGraphicsText(1, 1, run.colour, header);
  DrawGraphicsText(1, 11, run.colour, items);
  // A failed run's pending code is no answer; the lines are shown and the run goes on to stop.
  if (run.scope->mathErrors == 0 && PendingErrorCode() < 0) {
    const int key = ReadDiagnoseKey();
    if (key == kEnterKey) run.diagnoseSkipped = true;
    while (KeyWaiting() && PendingErrorCode() < 0) ReadRawKey();
    if (key == kEscKey) RaiseError(kEscKey);
  }
  RestoreRect(std::move(strip));
}

}  // namespace

void RunDiagnoseStatement(FrameRun& run, const TokenLine& tokens) {
  if (run.diagnoseSkipped) return;
  char items[kMaxItemsLength + 1] = {};
  BuildString(tokens, *run.scope, items, kMaxItemsLength, 1);
  const std::string header = ScreenSizeHeader();
  if (run.hooks.reportDiagnose) {
    run.hooks.reportDiagnose(header, items);
  } else {
    ShowOnPicture(run, header, items);
  }
}

}  // namespace quendix
