// CompileAnimation: the screen around the compile work of compile/animation_compile.
#include "editor/animation_compile_screen.h"

#include <optional>
#include <string>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "editor/object_execute_screen.h"
#include "compile/animation_compile.h"
#include "platform/console.h"
#include "platform/file_locks.h"
#include "textui/error_report.h"
#include "textui/key_codes.h"
#include "textui/messages.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"
#include "vga/graphics_mode.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// The base name of the video file, as the delete question names it.
std::string VideoBaseName(const VideoTarget& target) {
  return target.fileName.substr(0, target.fileName.find('.'));
}

std::string DeleteQuestion(const VideoTarget& target) {
  return "Delete " + VideoBaseName(target) + " video file ? (Y/N)";
}

// The two questions about a file that holds frames; nothing when the user leaves with Esc.
std::optional<ExistingVideo> AskAboutFrames(const VideoTarget& target) {
  const int remove = ShowMessage(DeleteQuestion(target), kAttrError, 1);
  if (remove == kKeyEsc) return std::nullopt;
  if (remove == 'Y' || remove == 'y') return ExistingVideo::kReplace;
  const int goOn = ShowMessage("Continue previous compile ? (Y/N)", kAttrMessage, 1);
  if (goOn == kKeyEsc) return std::nullopt;
  if (goOn == 'N' || goOn == 'n') return ExistingVideo::kAppend;
  return ExistingVideo::kContinue;
}

// A file that ends inside a frame can neither be continued nor be appended to: it may only be
// deleted and compiled anew. Any other answer but Esc reports its error.
std::optional<ExistingVideo> AskAboutDamagedFile(const SystemConfig& config, const VideoTarget& target) {
  const int remove = ShowMessage(DeleteQuestion(target), kAttrError, 1);
  if (remove == 'Y' || remove == 'y') return ExistingVideo::kReplace;
  if (remove != kKeyEsc) ReportError(config, kErrorVideoFrame);
  return std::nullopt;
}

// What to do with the video file as it is; nothing when the compile must not start (another
// version, a question left with Esc, a damaged file the user keeps), after what was shown.
std::optional<ExistingVideo> DecideAboutVideo(const SystemConfig& config, const VideoTarget& target,
                                              VideoFileState& state) {
  ShowNotice("Please wait", kAttrMessage, 1);
  state = InspectVideoFile(config, target);
  PopWindow();
  if (state.frames < 0) {
    ShowMessage("Video file error", kAttrErrorHighlight, 1);
    return std::nullopt;
  }
  if (state.damaged) return AskAboutDamagedFile(config, target);
  if (state.frames == 0) return ExistingVideo::kReplace;
  return AskAboutFrames(target);
}

void ReportBreak(const SystemConfig& config, const CompileOutcome& outcome) {
  const int code = TakeStopCode();
  ShowMessage("Break in frame " + std::to_string(outcome.frame), kAttrError, 1);
  ShowMessage("Break in object " + outcome.objectName, kAttrError, 1);
  ReportError(config, code);
}

// The frames on the graphics screen, then the report on the text screen again.
void CompileFrames(AnimationDocument& document, SystemConfig& config, const CompileStart& start) {
  PushWindow(TextRect{1, 1, 80, 50});
  SetGraphicsMode(document.chart);
  const CompileOutcome outcome = CompileAnimationFrames(document, config, start, TheDisplay().graphics.data());
  SetTextMode(config);
  PopWindow();
  if (outcome.broken) return ReportBreak(config, outcome);
  ReportProcessingTime(static_cast<std::int32_t>(outcome.elapsed_ms / 1000 + 1), outcome.bytes);
}

}  // namespace

void CompileAnimation(AnimationDocument& document, SystemConfig& config) {
  GoToWorkDirectory(config.folders);
  ShowNotice("Please wait", kAttrMessage, 1);
  const bool ready = PrepareAnimationCompile(document);
  PopWindow();
  if (!ready) {  // no memory for the lines: no frame or object to name yet
    ReportError(config, TakeStopCode());
    return GoToWorkDirectory(config.folders);
  }
  const VideoTarget target = DocumentVideoTarget(document);
  GoToVideoDirectory(config.folders);
  const DosFileLockHandle lock = LockDosFileForWriting(target.fileName);  // one writer per video
  if (!lock) {
    ShowMessage(target.fileName + " is being written by another program", kAttrError, 1);
    return GoToWorkDirectory(config.folders);
  }
  VideoFileState state;
  const std::optional<ExistingVideo> answer = DecideAboutVideo(config, target, state);
  if (answer) {
    CompileStart start = StartCompile(document, config, target, state, *answer);
    if (!KeyWaiting()) ReconcileContinuedCompile(start, config);
    CompileFrames(document, config, start);
  }
  GoToWorkDirectory(config.folders);
}

}  // namespace quendix
