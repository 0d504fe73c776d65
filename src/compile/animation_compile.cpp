// The animation compile: the video file prepared as answered, then frame after frame rendered,
// appended and followed by the global variables that belong to it.
#include "compile/animation_compile.h"

#include <algorithm>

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

// Turns an animation document into frames appended to a video file and keeps a saved table of
// global variables in step with the last frame written. InspectVideoFile describes the file,
// StartCompile applies the answer to it, ReconcileContinuedCompile compares the saved table with
// the frames, and the resulting CompileStart drives CompileAnimationFrames. Failures travel as a
// shared pending code: KeyWaiting is asked between steps, so a waiting code or key skips the
// remaining passes and frames. The current directory is shared state as well, so it is set to the
// video, start or work directory before files are used.
constexpr const char* kNamelessVideo = "NAMELESS";

}  // namespace

// An unset stopRequested counts as no request; calling an empty std::function would throw.
bool StopRequested(const CompileOptions& options) { return options.stopRequested && options.stopRequested(); }

bool AppendCompiledFrame(const SystemConfig& config, const CompileStart& start, const ColorChart& palette,
                         const FrameRecord* record, const std::uint8_t* picture, CompileOutcome& outcome) {
  GoToVideoDirectory(config.folders);
  const std::string& path = start.target.fileName;
  TakeFileFailure();  // what failed before is not this append's
  const std::int32_t length = record != nullptr ? AppendFrameRecord(path, *record, palette, start.tail)
                                                : AppendFullFrame(path, picture, palette, start.tail);
  if (length == 0) {  // not appended: the code or key that stopped it is pending
    outcome.fileFailure = TakeFileFailure();
    return false;
  }
  outcome.bytes += length;
  return true;
}

// A table that cannot be saved must not leave the one of an earlier frame behind: that file goes,
// so that continuing says "Cannot be continued" instead of going on from the wrong state.
void SaveCompiledGlobals(const SystemConfig& config, const CompileStart& start, const GlobalTable& table,
                         CompileOutcome& outcome) {
  GoToStartDirectory(config.folders);
  TakeFileFailure();
  if (!WriteGlobalsFile(table, start.target.tag)) {
    outcome.fileFailure = TakeFileFailure();
    DeleteDosFile(kGlobalsFileName);
    outcome.globalsKept = false;
  }
}

// The table is saved only after its frame was appended. When the append fails, the table of the
// frame before stays on disk and still matches the end of the file.
void KeepFrame(const SystemConfig& config, const CompileStart& start, const GlobalTable& table,
               const ColorChart& palette, const FrameRecord* record, const std::uint8_t* picture,
               CompileOutcome& outcome) {
  if (AppendCompiledFrame(config, start, palette, record, picture, outcome)) {
    SaveCompiledGlobals(config, start, table, outcome);
  }
}

// RenderAnimationFrame steps partIndex past an object even when that object broke, so one is taken
// off again: a break in the second object leaves 2, which becomes index 1. A break in the camera
// lines leaves 0, which stays 0 and names the first object. A document without objects gives an
// empty name.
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

// A name that does not normalise to a single path component is kept as typed. The tag is the field
// as held, not the shortened file name, so an empty field stays an empty tag although the file is
// called NAMELESS.VDO.
VideoTarget DocumentVideoTarget(const AnimationDocument& document) {
  VideoTarget target;
  const std::string name = FieldText(document.videoName);
  target.fileName = (name.empty() ? kNamelessVideo : name) + ".VDO";
  // The name as the file is written: a longer field is cut to 8.3 as DOS cuts it.
  if (const std::optional<DosPath> written = NormaliseDosPath(target.fileName, DosPath{});
      written && written->components.size() == 1) {
    target.fileName = written->components[0];
  }
  target.tag = document.videoName;
  return target;
}

VideoFileState InspectVideoFile(const SystemConfig& config, const VideoTarget& target) {
  GoToVideoDirectory(config.folders);
  VideoFileState state;
  state.frames = CountVideoFrames(target.fileName, state.bytes);
  // CountVideoFrames reports a broken file through the pending code. Only the video frame error is
  // taken back here; another code stays pending for the caller.
  state.damaged = PendingErrorCode() == kErrorVideoFrame;
  if (state.damaged) TakePendingError();  // the state says it; the caller decides what to report
  VideoFrameWalk walk;
  if (state.damaged && WalkVideoFrames(target.fileName, walk) && walk.partialFrame) {
    // Everything after the last whole frame: a file of 70000 bytes whose whole frames end at 64800
    // has 5200 partial bytes.
    state.partialBytes = walk.size - walk.wholeEnd;
  }
  // A kill while the header of a new video was written: a file of no frames that continuing
  // or appending writes anew.
  if (std::int64_t length = 0; state.frames <= 0 && VideoHeaderCutOff(target.fileName, length)) {
    // The length is raised to at least 1 because StartCompile recognises a cut-off header by
    // partialBytes above 0. Setting frames to 0 also replaces a count of -1, which would otherwise
    // make StartCompile return at once.
    state = VideoFileState{0, 0, true, std::max<std::int64_t>(length, 1)};
  }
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

// The cases are tried in a fixed order: another version, a cut-off header, a cut-off last frame, a
// file to delete, and last a file to keep. Each early return before that last case leaves
// firstFrame at 0 and continued false. A raised code stays pending, which keeps
// CompileAnimationFrames from rendering anything.
CompileStart StartCompile(AnimationDocument& document, const SystemConfig& config, const VideoTarget& target,
                          const VideoFileState& state, ExistingVideo answer) {
  CompileStart start;
  start.target = target;
  start.timing = ReadAnimationTiming(document);
  start.endFrame = start.timing.frames;
  if (state.frames < 0) return start;  // another version: no compile goes into it
  GoToVideoDirectory(config.folders);
  bool damaged = state.damaged;
  if (answer != ExistingVideo::kReplace && damaged && state.partialBytes > 0 && state.frames == 0) {
    start.notices.push_back(target.fileName + ": its header was cut off in writing; it is written anew");
    if (!DeleteDosFile(target.fileName)) RaiseError(kErrorVideoFrame);
    return start;
  }
  if (answer != ExistingVideo::kReplace && damaged && state.partialBytes > 0) {
    int kept = 0;
    const std::int64_t cut = CutPartialFrame(target.fileName, kept);
    if (cut <= 0) {
      RaiseError(kErrorVideoFrame);
      return start;
    }
    // With the partial frame gone the file counts as whole, so one that has no frames left would
    // be deleted by the next test.
    damaged = false;
    start.notices.push_back(target.fileName + ": the frame after frame " + std::to_string(kept) +
                            " was cut off in writing; its " + std::to_string(cut) + " bytes are removed");
  }
  // A file without frames holds at most a header, and its palette is not the chart the frames
  // are drawn with: it goes too, so the first frame writes the header anew.
  if (answer == ExistingVideo::kReplace || (state.frames == 0 && !damaged)) {
    if (DosFileExists(target.fileName) && !DeleteDosFile(target.fileName)) RaiseError(kErrorVideoFrame);
    return start;
  }
  // Frames count from 0, so a file of 12 frames holds 0 to 11 and the compile goes on with frame
  // 12. Appending skips this block and begins again at frame 0 with a fresh table.
  if (answer == ExistingVideo::kContinue) {
    start.firstFrame = state.frames;
    start.heldFrames = state.frames;
    start.continued = true;
    start.bytes = state.bytes;
  }
  ReadVideoHeader(document.chart, target.fileName);
  return start;
}

// Must run before StartGlobals, which reads the table according to the continued flag set here.
// Suppose the file holds frames 0 to 9 and the saved count is 8: lastFrame is 9, keep becomes 9,
// frame 9 is cut off, and the compile starts at frame 9 from the table saved after frame 8.
void ReconcileContinuedCompile(CompileStart& start, const SystemConfig& config) {
  if (!start.continued || start.heldFrames <= 0) return;
  GoToStartDirectory(config.folders);
  const std::optional<GlobalTable> saved = PeekGlobalsFile(start.target.tag);
  const int lastFrame = start.firstFrame - 1;
  const int firstHeld = start.firstFrame - start.heldFrames;
  // COUNT in the saved table is the number of the frame it was saved after, so equality means that
  // file and table agree.
  if (saved && saved->count == lastFrame) return;
  if (!saved && start.heldFrames > 1) return;  // StartGlobals says "Cannot be continued"
  int keep = 0;  // the frames of the file that the saved table belongs after
  // The lower bound admits firstHeld - 1, the table from just before the first held frame; keep is
  // then 0 and the whole file goes. A single held frame with any other table also falls through
  // with keep at 0.
  if (saved && saved->count >= firstHeld - 1 && saved->count < lastFrame) {
    keep = saved->count - firstHeld + 1;
  } else if (start.heldFrames != 1) {
    RaiseError(kErrorCannotContinue);
    return;
  }
  GoToVideoDirectory(config.folders);
  const std::string& path = start.target.fileName;
  VideoFrameWalk walk;
  // The walk after the cut measures the frames that remain, and its byte count becomes the new
  // start.bytes.
  const bool cut = keep == 0 ? DeleteDosFile(path) : CutVideoAfterFrame(path, keep) && WalkVideoFrames(path, walk);
  if (!cut) {
    RaiseError(kErrorVideoFrame);
    return;
  }
  const std::string again = keep == start.heldFrames - 1 ? "frame " + std::to_string(lastFrame)
                                                          : "frames " + std::to_string(firstHeld + keep) + " to " +
                                                                std::to_string(lastFrame);
  start.notices.push_back(path + ": " + kGlobalsFileName + " holds no variables after its last frame: " + again +
                          (keep == start.heldFrames - 1 ? " is" : " are") + " compiled again");
  start.firstFrame = firstHeld + keep;
  start.heldFrames = keep;
  start.bytes = walk.bytes;
  // With no frame kept there is no saved table to go on from, so StartGlobals must build a fresh
  // one.
  start.continued = keep > 0;
}

// Each pass runs only while nothing is waiting, so the first failure ends the frame and its code
// stays pending for the caller.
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
    // The loader can return an object with a code pending, when one of its lines failed the check,
    // so both conditions are needed before drawing.
    if (object && !KeyWaiting()) RunActionPass(part.lines, *object, run);
    FreeAnimationObject(std::move(object));
  }
  if (!KeyWaiting()) RunLightPass(document.lightLines, run);
  return !KeyWaiting();
}

// The default CompileStart has continued false, so the globals begin fresh and no saved table is
// read. For frame 5 the loop renders 0 to 5 into the same picture, and the last one remains; with
// onlyThatFrame it renders 5 alone.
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
    // Counted even when the frame broke: a break in frame index 3 gives 4, the number counted from
    // 1. A stop request leaves the loop before this line, so stopping in front of index 7 reports
    // 7, the number of frames complete.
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
