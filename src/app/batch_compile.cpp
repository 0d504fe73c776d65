// quendix-batch compile: an animation file compiled into a video file as the Animation Editor's
// F7 does, with the answers to its questions given as options and Ctrl-C ending after a frame;
// frames of an animation that carries nothing from frame to frame on several worker processes,
// or a range of them into a file of its own.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_frame_ranges.h"
#include "app/batch_line_errors.h"
#include "app/batch_output.h"
#include "app/command_line.h"
#include "app/run_configuration.h"
#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "documents/animation_file.h"
#include "compile/animation_compile.h"
#include "interpreter/document_checks.h"
#include "interpreter/execute_state.h"
#include "compile/frame_independence.h"
#include "compile/frame_server.h"
#include "compile/globals_file.h"
#include "compile/parallel_compile.h"
#include "platform/child_process.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/file_locks.h"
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

// How the progress of the frames is shown: one rewritten line at a terminal, else one line a
// frame that a log keeps, or one JSON object a frame.
enum class ProgressForm { Terminal, Lines, Json };

// "frame 7 of 24, 0:12 elapsed, 0:29 left", or {"frame": 7, "count": 24, "elapsed": 12, "left": 29}.
class ProgressLine {
 public:
  ProgressLine(int firstFrame, ProgressForm form) : firstFrame_(firstFrame), form_(form), start_us_(MonotonicTimeUs()) {}
  void Show(const CompileProgress& progress) {
    const std::int64_t elapsed_s = (MonotonicTimeUs() - start_us_) / 1000000;
    const int compiled = progress.framesDone - firstFrame_;
    const std::int64_t left_s = compiled > 0 ? elapsed_s * (progress.frames - progress.framesDone) / compiled : 0;
    if (form_ == ProgressForm::Json) {
      std::fprintf(stderr, "{\"frame\": %d, \"count\": %d, \"elapsed\": %lld, \"left\": %lld}\n", progress.framesDone,
                   progress.frames, static_cast<long long>(elapsed_s), static_cast<long long>(left_s));
    } else {
      std::fprintf(stderr, "%sframe %d of %d, %s elapsed, %s left%s", form_ == ProgressForm::Terminal ? "\r" : "",
                   progress.framesDone, progress.frames, Clock(elapsed_s).c_str(), Clock(left_s).c_str(),
                   form_ == ProgressForm::Terminal ? "  " : "\n");
    }
    std::fflush(stderr);
    shown_ = true;
  }
  void End() {
    if (shown_ && form_ == ProgressForm::Terminal) std::fputc('\n', stderr);
  }

 private:
  int firstFrame_;
  ProgressForm form_;
  std::int64_t start_us_;
  bool shown_ = false;
};

ProgressForm ProgressFormOf(const BatchRun& run) {
  if (OptionValue(run, "--progress") == "json") return ProgressForm::Json;
  return StandardErrorIsTerminal() ? ProgressForm::Terminal : ProgressForm::Lines;
}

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

// Where a broken frame stopped, named as check names a line, when the report names one.
struct BreakPlace {
  const BatchFile& file;
  const DocumentTextLines& lines;
  const AnimationDocument& document;
  ErrorFormat format;
};

int ReportOutcome(const SystemConfig& config, const VideoTarget& target, const CompileOutcome& outcome,
                  const BreakPlace& place) {
  if (!outcome.globalsKept) {
    const std::string what = outcome.fileFailure.empty() ? std::string(kGlobalsFileName) + " could not be written"
                                                         : outcome.fileFailure;
    PrintHostError(what + ": this compile cannot be continued");
  }
  if (outcome.broken && outcome.globalsKept && !outcome.fileFailure.empty()) {
    // The frame was drawn, the video file refused it: name the file and what failed, not an object.
    const int code = BreakCode();
    PrintBatchError("Break in frame " + std::to_string(outcome.frame) + ": " + outcome.fileFailure + " (" +
                    ErrorReportLine(config, code) + ")");
    return kStatusFailed;
  }
  if (outcome.broken) {
    const int code = BreakCode();
    PrintAnimationErrorPlace(place.file, place.lines, place.document, outcome.objectName, outcome.frame, config, code,
                             place.format);
    PrintBatchError("Break in frame " + std::to_string(outcome.frame) + ": Break in object " + outcome.objectName +
                    ": " + ErrorReportLine(config, code));
    return kStatusFailed;
  }
  if (outcome.stopped) {
    // The frames the file holds: a range file's begin at the range, an appended run after the old ones.
    const int held = std::max(InspectVideoFile(config, target).frames, 0);
    PrintBatchError("User interrupt: " + std::to_string(held) + " frames in " + target.fileName +
                    "; --continue goes on from there");
    return kStatusFailed;
  }
  // The report of the environment, in the form quendix-batch render gives it.
  PrintBatchOutput(target.fileName + ": " + ProcessingTimeText(static_cast<std::int32_t>(outcome.elapsed_ms / 1000 + 1)) +
                   " (" + std::to_string(outcome.elapsed_ms) + " ms), memory size " + std::to_string(outcome.bytes) +
                   " bytes\n");
  return 0;
}

// The document's file name, for the words of --verbose.
std::string AnimationFileName(const BatchRun& run) {
  const BatchFile& file = *FileArgument(run, "FILE.WNM");
  return file.baseName + file.extension;
}

// "1 frame", "3 frames".
std::string Counted(int n, const char* one, const char* more) { return std::to_string(n) + " " + (n == 1 ? one : more); }

void SayVerbosely(const BatchRun& run, const std::string& text) {
  if (FlagGiven(run, "--verbose")) PrintBatchError(AnimationFileName(run) + ": " + text);
}

// Why the frames are compiled one after another, or "" when they can go to workers.
std::string SequentialReason(const FrameIndependence& rule, int jobs, int frames) {
  if (!rule.independent) return rule.reason;
  if (jobs < 2) return "--jobs 1";
  if (frames < 2) return frames == 1 ? "only one frame to compile" : "no frame to compile";
  return "";
}

// A worker: this program again, serving the frames of the same animation file.
ChildProcessHandle StartFrameWorker(const BatchRun& run) {
  const std::string self = OwnProgramPath();
  if (self.empty()) return nullptr;
  return StartChildProcess({self, "compile", FileArgument(run, "FILE.WNM")->typed, "--serve-frames"});
}

CompileOutcome CompileOnWorkers(const BatchRun& run, AnimationDocument& document, SystemConfig& config,
                                const CompileStart& start, std::uint8_t* picture, const CompileOptions& options,
                                int jobs) {
  SayVerbosely(run, "frames " + std::to_string(start.firstFrame) + " to " + std::to_string(start.endFrame - 1) + " on " +
                        Counted(jobs, "worker process", "worker processes"));
  const FrameWorkers workers{jobs, [&run] { return StartFrameWorker(run); }};
  ParallelReport report;
  const CompileOutcome outcome = CompileFramesInParallel(document, config, start, picture, options, workers, report);
  if (report.workers < jobs) {
    SayVerbosely(run, "only " + std::to_string(report.workers) + " of the " + std::to_string(jobs) +
                          " worker processes could be started");
  }
  if (report.workersLost > 0) {
    SayVerbosely(run, Counted(report.workersLost, "worker process", "worker processes") +
                          " ended before the work given was done");
  }
  if (report.framesRenderedHere > 0) {
    SayVerbosely(run, Counted(report.framesRenderedHere, "frame", "frames") + " rendered in order by the compile itself");
  }
  return outcome;
}

// The frames on the headless graphics screen, with the progress line on a terminal: on workers
// when the rule lets them, otherwise one after another.
CompileOutcome CompileFrames(const BatchRun& run, AnimationDocument& document, SystemConfig& config,
                             const CompileStart& start, const FrameIndependence& rule) {
  InterruptRequestScope interrupts;
  ProgressLine line(start.firstFrame, ProgressFormOf(run));
  CompileOptions options;
  options.progress = [&line](const CompileProgress& p) { line.Show(p); };
  options.stopRequested = InterruptRequested;
  SetGraphicsMode(document.chart);
  std::vector<std::uint8_t> picture(320 * 200);  // the frames go to the file alone
  const int frames = std::max(0, start.endFrame - start.firstFrame);
  const int processors = NumberOption(run, "--jobs").value_or(UsableProcessorCount());
  const int jobs = std::min(processors, std::max(frames, 1));
  const std::string reason = SequentialReason(rule, jobs, frames);
  CompileOutcome outcome;
  if (reason.empty()) {
    TheExecuteState().lightWorkers = 1;  // the frames the compile renders itself, beside the workers
    outcome = CompileOnWorkers(run, document, config, start, picture.data(), options, jobs);
  } else {
    SayVerbosely(run, "one frame after another: " + reason);
    TheExecuteState().lightWorkers = processors;  // the processors go to the light details instead
    outcome = CompileAnimationFrames(document, config, start, picture.data(), options);
  }
  line.End();
  return outcome;
}

// A worker of a parallel compile; it says nothing, the compile that started it reports.
int ServeFramesOf(AnimationDocument& document, SystemConfig& config) {
  GoToWorkDirectory(config.folders);
  const FrameIndependence rule = CheckFrameIndependence(document, config);
  if (!rule.independent) return kStatusFailed;
  SetGraphicsMode(document.chart);
  TheExecuteState().lightWorkers = 1;  // the compile runs a worker for each processor
  return ServeFrames(document, config);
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
  // A file of another version (or too short for a header, as a compile cut off before its
  // first frame leaves it) takes no frames; asked to replace it, the compile writes it anew.
  if (state.frames < 0 && answer == ExistingVideo::kReplace) {
    state = VideoFileState{};
  } else if (state.frames < 0) {
    PrintBatchError(target.fileName +
                    ": Video file error: it is no video file of this version; --replace compiles it anew");
    return std::nullopt;
  }
  // A last frame cut off in writing goes when the compile continues or appends; other damage stays.
  if (state.damaged && answer != ExistingVideo::kReplace && (state.partialBytes == 0 || !answer)) {
    PrintBatchError(target.fileName + ": Video frame error: it ends inside a frame" +
                    (state.partialBytes > 0 ? "; --continue or --append cuts that frame off, --replace compiles it anew"
                                            : "; --replace compiles it anew"));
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
  if (const std::optional<std::string> progress = OptionValue(run, "--progress"); progress && *progress != "json") {
    return RefuseUsage(run, "--progress takes json");
  }
  if (!VideoFolderExists(run)) return kStatusFailed;
  std::string formatProblem;
  const ErrorFormat format = ErrorFormatOf(run, formatProblem);
  if (!formatProblem.empty()) return RefuseUsage(run, formatProblem);
  std::unique_ptr<SystemConfig> config = LoadRunConfiguration(run);
  DocumentTextLines lines;
  std::optional<AnyDocument> loaded = LoadDocumentOrSay(file, *config->colours.colorChart, &lines);
  if (!loaded) return kStatusFailed;
  AnimationDocument& document = std::get<AnimationDocument>(*loaded);
  const DocumentCheckResult check = CheckAnimationDocument(document, *config);
  if (check.state != 0) {
    if (check.state == kAnimationObjectMissing) {
      for (const std::string& line : MissingObjectReports(file, lines, document, format)) PrintHostError(line);
    }
    PrintCheckFailure(file, lines, FindFailingLines(document), check.message, format);
    return kStatusFailed;
  }
  if (!PrepareAnimationCompile(document)) return PrintErrorReport(*config, BreakCode());
  if (FlagGiven(run, "--serve-frames")) return ServeFramesOf(document, *config);
  std::optional<VideoRange> planned;
  if (const std::optional<std::string> text = OptionValue(run, "--frames")) {
    const std::optional<VideoRange> asked = ParseFrameRange(*text);
    if (!asked) return RefuseUsage(run, "--frames takes FIRST:COUNT, two whole numbers, COUNT at least 1");
    if (!FileArgument(run, "-o")) return RefuseUsage(run, "--frames needs -o: a range goes into a file of its own");
    if (FlagGiven(run, "--append")) return RefuseUsage(run, "a range file holds one range: --append cannot add to it");
    planned = PlanRange(AnimationFileName(run), *asked, document, *config);
    if (!planned) return kStatusFailed;
  }
  GoToWorkDirectory(config->folders);
  const FrameIndependence rule = CheckFrameIndependence(document, *config);
  if (planned && !rule.independent) {
    PrintBatchError(AnimationFileName(run) + " cannot be compiled in ranges: " + rule.reason);
    return kStatusFailed;
  }
  const VideoTarget target = TargetOf(run, document);
  GoToVideoDirectory(config->folders);
  const DosFileLockHandle lock = LockDosFileForWriting(target.fileName);  // held to the end of the compile
  if (!lock) {
    PrintBatchError(target.fileName + ": another compile, join or frame script is writing it");
    return kStatusFailed;
  }
  VideoFileState state;
  int refusal = 0;
  const std::optional<ExistingVideo> answer = DecideAboutVideo(run, *config, target, state, refusal);
  if (!answer) return refusal;
  if (!RangeFileAllows(*config, target, state, *answer, planned)) return kStatusFailed;
  CompileStart start = StartCompile(document, *config, target, state, *answer);
  if (planned) ApplyRange(start, *planned, state);
  if (!KeyWaiting()) ReconcileContinuedCompile(start, *config);
  for (const std::string& notice : start.notices) PrintBatchError(notice);
  const CompileOutcome outcome = CompileFrames(run, document, *config, start, rule);
  return ReportOutcome(*config, target, outcome, {file, lines, document, format});
}

}  // namespace quendix
