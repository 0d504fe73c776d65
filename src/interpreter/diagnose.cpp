// RunDiagnose: the header, the items, one key, and the picture strip put back.
#include "interpreter/diagnose.h"

#include <string>

#include "core/error_channel.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "script/format_number.h"
#include "script/global_table.h"
#include "script/strings.h"
#include "vga/graphics_text.h"
#include "video/frame_record.h"
#include "video/run_encoder.h"

namespace quendix {
namespace {

constexpr int kItemLength = 51;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kInterruptCode = 27;

// The bytes the picture would take compressed: every row's runs and its 2-byte length.
int CompressedScreenSize(const std::uint8_t* screen) {
  int total = 0;
  for (int row = 0; row < kScreenHeight; ++row) total += MeasureRuns(screen + row * kScreenWidth, kScreenWidth) + 2;
  return total;
}

// One key from the queue (an extended key as 0 and its scan code); the pushed slot is left alone.
int ReadUserKey() {
  int key = ReadRawKey();
  if (key == 0) key = 256 + ReadRawKey();
  return key;
}

void DropTypedKeys() {
  while (PushedKeyWaiting() < 0 && KeyWaiting()) ReadRawKey();
}

}  // namespace

std::string DiagnoseHeader(DiagnoseKind kind, const VariableScope& scope, const DiagnoseView& view) {
  switch (kind) {
    case DiagnoseKind::kObjectPart: {
      std::string header = "PIXEL: ";
      header += FormatNumber(view.lastPlotted.sx);
      header += ", ";
      header += FormatNumber(view.lastPlotted.sy);
      return header;
    }
    case DiagnoseKind::kActionDetails:
      return std::to_string(scope.globals != nullptr ? scope.globals->globalCount : 0) + " GLOBAL VARIABLES";
    default: return "SIZE " + std::to_string(CompressedScreenSize(view.picture)) + " BYTES";
  }
}

void RunDiagnose(int colour, DiagnoseKind kind, VariableScope& scope, const TokenLine& tokens, const DiagnoseView& view,
                 bool& skip) {
  if (skip) return;
  FrameRecordHandle strip = CaptureRect(view.picture, 1, 1, 318, 17);
  const std::string header = DiagnoseHeader(kind, scope, view);
  char items[kItemLength + 1] = {};
  BuildString(tokens, scope, items, kItemLength, 1);
  DrawPictureText(view.picture, 1, 1, colour, header);
  DrawPictureText(view.picture, 1, 11, colour, items);
  // A pending code ends the run anyway; it must reach the report, not be read as the answer.
  if (scope.mathErrors == 0 && PushedKeyWaiting() < 0) {
    const int key = ReadUserKey();
    if (key == kKeyEnter) skip = true;
    DropTypedKeys();
    if (key == kKeyEsc) RaiseError(kInterruptCode);
  }
  RestoreRect(std::move(strip), view.picture);
}

}  // namespace quendix
