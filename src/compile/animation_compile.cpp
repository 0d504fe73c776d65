// The animation compile: the video file prepared as answered, then frame after frame rendered,
// appended and followed by the global variables that belong to it.
#include "compile/animation_compile.h"

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "compile/animation_objects.h"
#include "interpreter/document_checks.h"
#include "compile/globals_file.h"
#include "interpreter/picture_passes.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "render/depth_buffer.h"
#include "script/decimal_text.h"
#include "script/random_generator.h"
#include "video/video_file.h"

namespace quendix {
namespace {

constexpr const char* kNamelessVideo = "NAMELESS";

}  // namespace

bool StopRequested(const CompileOptions& options) { return options.stopRequested && options.stopRequested(); }

bool AppendCompiledFrame(const SystemConfig& config, const CompileStart& start, const ColorChart& palette,
                         const FrameRecord* record, const std::uint8_t* picture, CompileOutcome& outcome) {
  GoToVideoDirectory(config.folders);
  const std::string& path = start.target.fileName;
  const std::int32_t length = record != nullptr ? AppendFrameRecord(path, *record, palette, start.tail)
                                                : AppendFullFrame(path, picture, palette, start.tail);
  if (length == 0) return false;  // not appended: the code or key that stopped it is pending
  outcome.bytes += length;
  return true;
}

// A table that cannot be saved must not leave the one of an earlier frame behind: that file goes,
// so that continuing says "Cannot be continued" instead of going on from the wrong state.
void SaveCompiledGlobals(const SystemConfig& config, const CompileStart& start, const GlobalTable& table,
                         CompileOutcome& outcome) {
  GoToStartDirectory(config.folders);
  if (!WriteGlobalsFile(table, start.target.tag)) {
    DeleteDosFile(kGlobalsFileName);
    outcome.globalsKept = false;
  }
}

void KeepFrame(const SystemConfig& config, const CompileStart& start, const GlobalTable& table,
               const ColorChart& palette, const FrameRecord* record, const std::uint8_t* picture,
               CompileOutcome& outcome) {
  if (AppendCompiledFrame(config, start, palette, record, picture, outcome)) {
    SaveCompiledGlobals(config, start, table, outcome);
  }
}

std::string BrokenObjectName(const AnimationDocument& document, int partIndex) {
  if (partIndex > 0) --partIndex;
  if (partIndex >= static_cast<int>(document.parts.size())) return "";
  return FieldText(document.parts[static_cast<std::size_t>(partIndex)].name);
}

AnimationTiming ReadAnimationTiming(const AnimationDocument& document) {
  AnimationTiming timing;
  timing.start = ParseDecimalNumber(FieldText(document.startingTime).c_str());
  timing.increment = ParseDecimalNumber(FieldText(document.timeIncrement).c_str());
  timing.frames = AnimationFrameCount(document);
  return timing;
}

float FrameTime(const AnimationTiming& timing, int frame) {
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
  GoToVideoDirectory(config.folders);
  VideoFileState state;
  state.frames = CountVideoFrames(target.fileName, state.bytes);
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

void StartGlobals(GlobalTable& table, const SystemConfig& config, const CompileStart& start) {
  table = GlobalTable{};
  table.inc = start.timing.increment;
  if (start.continued) {
    GoToStartDirectory(config.folders);
    ReadGlobalsFile(table, start.target.tag);
  }
}

CompileStart StartCompile(AnimationDocument& document, const SystemConfig& config, const VideoTarget& target,
                          const VideoFileState& state, ExistingVideo answer) {
  CompileStart start;
  start.target = target;
  start.timing = ReadAnimationTiming(document);
  start.endFrame = start.timing.frames;
  if (state.frames < 0) return start;  // another version: no compile goes into it
  GoToVideoDirectory(config.folders);
  // A file without frames holds at most a header, and its palette is not the chart the frames
  // are drawn with: it goes too, so the first frame writes the header anew.
  if (answer == ExistingVideo::kReplace || (state.frames == 0 && !state.damaged)) {
    if (DosFileExists(target.fileName) && !DeleteDosFile(target.fileName)) RaiseError(kErrorVideoFrame);
    return start;
  }
  if (answer == ExistingVideo::kContinue) {
    start.firstFrame = state.frames;
    start.continued = true;
    start.bytes = state.bytes;
  }
  ReadVideoHeader(document.chart, target.fileName);
  return start;
}

bool RenderAnimationFrame(AnimationDocument& document, int frame, float time, RenderRun& run, int& partIndex) {
  run.globals.time = time;
  run.globals.count = static_cast<std::int16_t>(frame);
  GoToWorkDirectory(run.config.folders);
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

bool RenderAnimationPicture(AnimationDocument& document, SystemConfig& config, int frame, bool onlyThatFrame,
                            std::uint8_t* picture, int& partIndex) {
  CompileStart start;
  start.timing = ReadAnimationTiming(document);
  RenderRecords records = AllocateRenderRecords(picture);
  if (!KeyWaiting()) StartGlobals(*records.globals, config, start);
  SeedRandom(1);
  partIndex = 0;
  for (int done = onlyThatFrame ? frame : 0; done <= frame && !KeyWaiting(); ++done) {
    RenderRun run{config, *records.globals, *records.view, *records.buffers};
    if (!RenderAnimationFrame(document, done, FrameTime(start.timing, done), run, partIndex)) return false;
  }
  return !KeyWaiting();
}

CompileOutcome CompileAnimationFrames(AnimationDocument& document, SystemConfig& config, const CompileStart& start,
                                      std::uint8_t* picture, const CompileOptions& options) {
  const std::int64_t start_ms = ElapsedTimeMs();
  CompileOutcome outcome;
  outcome.bytes = start.bytes;
  int done = start.firstFrame;
  int partIndex = 0;
  RenderRecords records = AllocateRenderRecords(picture);
  if (!KeyWaiting()) StartGlobals(*records.globals, config, start);
  SeedRandom(1);  // once a compile, so RND goes on from frame to frame
  while (done < start.endFrame && !KeyWaiting()) {
    if (StopRequested(options)) {
      outcome.stopped = true;
      break;
    }
    RenderRun run{config, *records.globals, *records.view, *records.buffers};
    if (RenderAnimationFrame(document, done, FrameTime(start.timing, done), run, partIndex)) {
      KeepFrame(config, start, *records.globals, document.chart, nullptr, picture, outcome);
    }
    ++done;
    if (!KeyWaiting() && options.progress) options.progress({done, start.endFrame, start.firstFrame});
  }
  outcome.broken = KeyWaiting();
  outcome.frame = done;
  if (outcome.broken) outcome.objectName = BrokenObjectName(document, partIndex);
  outcome.elapsed_ms = ElapsedTimeMs() - start_ms;
  return outcome;
}

}  // namespace quendix
