// quendix-batch compile: an animation file compiled into a video file as the Animation Editor's
// F7 does, with the answers to its questions given as options and Ctrl-C ending after a frame.
#include <cstdio>
#include <optional>
#include <string>

#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_output.h"
#include "app/command_line.h"
#include "app/run_configuration.h"
#include "core/error_channel.h"
#include "documents/animation_file.h"
#include "execute/animation_compile.h"
#include "execute/document_checks.h"
#include "execute/globals_file.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/host_streams.h"
#include "platform/interrupt_request.h"
#include "textui/messages.h"
#include "vga/graphics_mode.h"

namespace quendix {

namespace {

constexpr const char* kAnswers = "--replace deletes it, --continue goes on after its last frame, --append adds a "
                                 "new run of frames after it";

// The answer the options give; nothing when none is given; refused when more than one is.
std::optional<ExistingVideo> AnswerOf(const BatchRun& run, int& given) {
  std::optional<ExistingVideo> answer;
  given = 0;
  const std::pair<const char*, ExistingVideo> options[] = {{"--replace", ExistingVideo::kReplace},
                                                           {"--continue", ExistingVideo::kContinue},
                                                           {"--append", ExistingVideo::kAppend}};
  for (const auto& [flag, meaning] : options) {
    if (FlagGiven(run, flag)) {
      answer = meaning;
      ++given;
    }
  }
  return answer;
}

// -o names the video; its globals carry the document's tag when it is the document's own video.
VideoTarget TargetOf(const BatchRun& run, const AnimationDocument& document) {
  VideoTarget target = DocumentVideoTarget(document);
  const BatchFile* output = FileArgument(run, "-o");
  if (output == nullptr) return target;
  const std::string fileName = output->baseName + output->extension;
  if (fileName != target.fileName) {
    target.fileName = fileName;
    SetFieldText(target.tag, output->baseName);
  }
  return target;
}

std::string Clock(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

// "frame 7 of 24, 0:12 elapsed, 0:29 left" on one rewritten line of the terminal.
class ProgressLine {
 public:
  explicit ProgressLine(int firstFrame) : firstFrame_(firstFrame), start_us_(MonotonicTimeUs()) {}
  void Show(const CompileProgress& progress) {
    const std::int64_t elapsed_s = (MonotonicTimeUs() - start_us_) / 1000000;
    const int compiled = progress.framesDone - firstFrame_;
    const std::int64_t left_s = compiled > 0 ? elapsed_s * (progress.frames - progress.framesDone) / compiled : 0;
    std::fprintf(stderr, "\rframe %d of %d, %s elapsed, %s left  ", progress.framesDone, progress.frames,
                 Clock(elapsed_s).c_str(), Clock(left_s).c_str());
    std::fflush(stderr);
    shown_ = true;
  }
  void End() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  int firstFrame_;
  std::int64_t start_us_;
  bool shown_ = false;
};

// The interrupt signal only asks the compile to stop while it runs.
struct InterruptRequestScope {
  InterruptRequestScope() { InstallInterruptRequest(); }
  ~InterruptRequestScope() { RemoveInterruptRequest(); }
};

// The code a compile broke with (nothing can type in a batch run).
int BreakCode() {
  const int code = TakePendingError();
  return code >= 0 ? code : kErrorOutOfMemory;
}

int ReportOutcome(const SystemConfig& config, const VideoTarget& target, const CompileOutcome& outcome) {
  if (!outcome.globalsKept) {
    PrintHostError(std::string(kGlobalsFileName) + " could not be written: this compile cannot be continued");
  }
  if (outcome.broken) {
    PrintBatchError("Break in frame " + std::to_string(outcome.frame) + ": Break in object " + outcome.objectName +
                    ": " + ErrorReportLine(config, BreakCode()));
    return kStatusFailed;
  }
  if (outcome.stopped) {
    PrintBatchError("User interrupt: " + std::to_string(outcome.frame) + " frames in " + target.fileName +
                    "; --continue goes on from there");
    return kStatusFailed;
  }
  // The report of the environment, in the form quendix-batch render gives it.
  PrintBatchOutput(target.fileName + ": " + ProcessingTimeText(static_cast<std::int32_t>(outcome.elapsed_ms / 1000 + 1)) +
                   ", memory size " + std::to_string(outcome.bytes) + " bytes\n");
  return 0;
}

// The frames on the headless graphics screen, with the progress line on a terminal.
CompileOutcome CompileFrames(AnimationDocument& document, SystemConfig& config, const CompileStart& start) {
  InterruptRequestScope interrupts;
  ProgressLine line(start.firstFrame);
  CompileOptions options;
  if (StandardErrorIsTerminal()) options.progress = [&line](const CompileProgress& p) { line.Show(p); };
  options.stopRequested = InterruptRequested;
  SetGraphicsMode(document.chart);
  const CompileOutcome outcome = CompileAnimationFrames(document, config, start, options);
  line.End();
  return outcome;
}

// What to do with the video file, or the status of a refusal (printed) in refusal.
std::optional<ExistingVideo> DecideAboutVideo(const BatchRun& run, const SystemConfig& config,
                                              const VideoTarget& target, VideoFileState& state, int& refusal) {
  int given = 0;
  const std::optional<ExistingVideo> answer = AnswerOf(run, given);
  refusal = kStatusFailed;
  if (given > 1) {
    refusal = RefuseUsage(run, "--replace, --continue and --append exclude each other");
    return std::nullopt;
  }
  state = InspectVideoFile(config, target);
  if (state.frames < 0) {
    PrintBatchError(target.fileName + ": Video file error");
    return std::nullopt;
  }
  if (state.damaged && answer != ExistingVideo::kReplace) {
    PrintBatchError(target.fileName + ": Video frame error: it ends inside a frame; --replace compiles it anew");
    return std::nullopt;
  }
  if ((state.frames > 0 || state.damaged) && !answer) {
    PrintBatchError(target.fileName + " holds " + std::to_string(state.frames) + " frames: " + kAnswers);
    return std::nullopt;
  }
  return answer.value_or(ExistingVideo::kReplace);
}

// The folder -o names must be there before a frame is drawn: the first frame could not be
// appended, and its break report would read as if an object file were missing.
bool VideoFolderExists(const BatchRun& run) {
  const BatchFile* output = FileArgument(run, "-o");
  if (output == nullptr || DosDirectoryExists(run.videoDirectory)) return true;
  PrintHostError("-o " + output->typed + ": no such folder");
  return false;
}

}  // namespace

int RunCompileCommand(const BatchRun& run) {
  const BatchFile& file = *FileArgument(run, "FILE.WNM");
  if (file.extension != ".WNM") return RefuseUsage(run, "an animation file ends in .WNM");
  if (const BatchFile* output = FileArgument(run, "-o"); output && output->extension != ".VDO") {
    return RefuseUsage(run, "-o names a .VDO file");
  }
  if (!VideoFolderExists(run)) return kStatusFailed;
  if (!DosFileExists(file.dosPath)) {
    PrintHostError("File not found: " + file.typed);
    return kStatusFailed;
  }
  std::unique_ptr<SystemConfig> config = LoadRunConfiguration(run);
  AnimationDocument document = NewAnimationDocument(file.baseName, *config->colorChart);
  const DocumentReadResult read = ReadAnimationDocument(file.dosPath, document);
  if (!DocumentReadWhole(file, read)) return kStatusFailed;
  const DocumentCheckResult check = CheckAnimationDocument(document, *config);
  if (check.state != 0) {
    PrintBatchError(check.message);
    return kStatusFailed;
  }
  if (!PrepareAnimationCompile(document)) return PrintErrorReport(*config, BreakCode());
  const VideoTarget target = TargetOf(run, document);
  VideoFileState state;
  int refusal = 0;
  const std::optional<ExistingVideo> answer = DecideAboutVideo(run, *config, target, state, refusal);
  if (!answer) return refusal;
  const CompileStart start = StartCompile(document, *config, target, state, *answer);
  return ReportOutcome(*config, target, CompileFrames(document, *config, start));
}

}  // namespace quendix
