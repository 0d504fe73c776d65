// The animation compile: the video file prepared as answered, then frame after frame rendered,
// appended and followed by the global variables that belong to it.
#include "execute/animation_compile.h"

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "execute/animation_objects.h"
#include "execute/document_checks.h"
#include "execute/globals_file.h"
#include "execute/picture_passes.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "script/decimal_text.h"
#include "script/random_generator.h"
#include "video/video_file.h"

namespace quendix {
namespace {

// Used for the file name alone when the document has no video name; the tag stays the document's
// own field.
constexpr const char* kNamelessVideo = "NAMELESS";

// The table a compile starts from: fresh with its increment, or, when it continues, the one
// saved after the last frame in the file (16 raised when there is none for this video).
void StartGlobals(GlobalTable& table, const SystemConfig& config, const CompileStart& start) {
  table = GlobalTable{};
  table.inc = start.timing.increment;
  if (start.firstFrame > 0) {
    GoToStartDirectory(config);
    ReadGlobalsFile(table, start.target.tag);
  }
}

// The complete frame on the screen into the video file, then the table that belongs to it, also
// when a key arrived meanwhile: the table always matches the frames in the file. A table that
// cannot be saved must not leave the one of an earlier frame behind: that file goes,
// so that continuing says "Cannot be continued" instead of going on from the wrong state.
void KeepFrame(const SystemConfig& config, const CompileStart& start, const GlobalTable& table,
               AnimationDocument& document, CompileOutcome& outcome) {
  GoToVideoDirectory(config);
  const std::int32_t length = AppendFullFrame(start.target.fileName, document.chart);
  if (length == 0) return;  // not appended: the code or key that stopped it is pending
  outcome.bytes += length;
  GoToStartDirectory(config);
  if (!WriteGlobalsFile(table, start.target.tag)) {
    DeleteDosFile(kGlobalsFileName);
    outcome.globalsKept = false;
  }
}

// The object the break report names: the one that was running, the first one when the stop
// came in the camera details, the last one run when it came in the light details.
std::string BrokenObjectName(const AnimationDocument& document, int partIndex) {
  // PlotAnimationFrame steps its index past a part before it sees the waiting key. A break in part
  // 2 therefore leaves 3, and 3 - 1 gives 2 again; 0 stays 0 to remain a valid index.
  if (partIndex > 0) --partIndex;
  if (partIndex >= static_cast<int>(document.parts.size())) return "";
  return FieldText(document.parts[static_cast<std::size_t>(partIndex)].name);
}

// A compile without a stopRequested callback is never stopped this way; the first test keeps an
// unset one from being called.
bool StopRequested(const CompileOptions& options) { return options.stopRequested && options.stopRequested(); }

}  // namespace

AnimationTiming ReadAnimationTiming(const AnimationDocument& document) {
  AnimationTiming timing;
  timing.start = ParseDecimalNumber(FieldText(document.startingTime).c_str());
  timing.increment = ParseDecimalNumber(FieldText(document.timeIncrement).c_str());
  timing.frames = AnimationFrameCount(document);
  return timing;
}

float FrameTime(const AnimationTiming& timing, int frame) {
  // Worked out from the frame number instead of summed, so rounding doesn't build up and a
  // continued compile gets the same times. With start 2 and increment 0.5, frame 3 is at 3.5.
  return static_cast<float>(frame) * timing.increment + timing.start;
}

VideoTarget DocumentVideoTarget(const AnimationDocument& document) {
  VideoTarget target;
  const std::string name = FieldText(document.videoName);
  target.fileName = (name.empty() ? kNamelessVideo : name) + ".VDO";
  target.tag = document.videoName;
  return target;
}

VideoFileState InspectVideoFile(const SystemConfig& config, const VideoTarget& target) {
  GoToVideoDirectory(config);
  VideoFileState state;
  state.frames = CountVideoFrames(target.fileName, state.bytes);
  // Only the damaged-frame code is taken off here; any other pending code stays for the caller.
  state.damaged = PendingErrorCode() == kErrorVideoFrame;
  if (state.damaged) TakePendingError();  // the state says it; the caller decides what to report
  return state;
}

bool PrepareAnimationCompile(AnimationDocument& document) {
  for (ObjectPart& part : document.parts) CompactLines(part.lines);
  CompactLines(document.cameraLines);
  CompactLines(document.lightLines);
  return !KeyWaiting();
}

CompileStart StartCompile(AnimationDocument& document, const SystemConfig& config, const VideoTarget& target,
                          const VideoFileState& state, ExistingVideo answer) {
  CompileStart start{target, ReadAnimationTiming(document), 0, 0};
  if (state.frames < 0) return start;  // another version: no compile goes into it
  GoToVideoDirectory(config);
  // A file without frames holds at most a header, and its palette is not the chart the frames
  // are drawn with: it goes too, so the first frame writes the header anew.
  if (answer == ExistingVideo::kReplace || (state.frames == 0 && !state.damaged)) {
    if (DosFileExists(target.fileName) && !DeleteDosFile(target.fileName)) RaiseError(kErrorVideoFrame);
    return start;
  }
  if (answer == ExistingVideo::kContinue) {
    start.firstFrame = state.frames;
    start.bytes = state.bytes;
  }
  ReadVideoHeader(document.chart, target.fileName);
  return start;
}

bool RenderAnimationFrame(AnimationDocument& document, int frame, float time, RenderRun& run, int& partIndex) {
  run.globals.time = time;
  run.globals.count = static_cast<std::int16_t>(frame);
  GoToWorkDirectory(run.config);
  partIndex = 0;
  if (!KeyWaiting()) RunCameraPass(document.cameraLines, run);
  for (; !KeyWaiting() && partIndex < static_cast<int>(document.parts.size()); ++partIndex) {
    ObjectPart& part = document.parts[static_cast<std::size_t>(partIndex)];
    if (IsEndMarker(part)) break;
    std::unique_ptr<ObjectDocument> object = LoadAnimationObject(part);
    if (object && !KeyWaiting()) RunActionPass(part.lines, *object, run);
    FreeAnimationObject(std::move(object));
  }
  if (!KeyWaiting()) RunLightPass(document.lightLines, run);
  return !KeyWaiting();
}

CompileOutcome CompileAnimationFrames(AnimationDocument& document, SystemConfig& config, const CompileStart& start,
                                      const CompileOptions& options) {
  const std::int64_t start_ms = ProcessorTimeMs();
  CompileOutcome outcome;
  outcome.bytes = start.bytes;
  int done = start.firstFrame;
  int partIndex = 0;
  RenderRecords records = AllocateRenderRecords();
  if (!KeyWaiting()) StartGlobals(*records.globals, config, start);
  SeedRandom(1);  // once a compile, so RND goes on from frame to frame
  while (done < start.timing.frames && !KeyWaiting()) {
    if (StopRequested(options)) {
      outcome.stopped = true;
      break;
    }
    RenderRun run{config, *records.globals, *records.view, *records.buffers};
    if (RenderAnimationFrame(document, done, FrameTime(start.timing, done), run, partIndex)) {
      KeepFrame(config, start, *records.globals, document, outcome);
    }
    ++done;
    if (!KeyWaiting() && options.progress) options.progress({done, start.timing.frames, start.firstFrame});
  }
  outcome.broken = KeyWaiting();
  outcome.frame = done;
  if (outcome.broken) outcome.objectName = BrokenObjectName(document, partIndex);
  outcome.elapsed_ms = ProcessorTimeMs() - start_ms;
  return outcome;
}

}  // namespace quendix
