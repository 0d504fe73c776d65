// The video file statements of frame scripts: LOAD, OVERLAY, SAVE with its delta state, DELETE, LOADCHART.
#include <algorithm>
#include <new>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "frames/frame_run.h"
#include "platform/dos_files.h"
#include "platform/file_locks.h"
#include "platform/machine.h"
#include "script/data_files.h"
#include "script/keywords.h"
#include "video/video_file.h"

namespace quendix {
namespace {

// The video file named by the list at token 1, in the video directory (made current);
// returns the index after the list, or -1 when the name is refused (a string error).
int VideoPath(FrameRun& run, const TokenLine& tokens, std::string& path) {
  GoToVideoDirectory(run.config.folders);
  const int next = CheckDataFileName(tokens, *run.scope, path, ".VDO");
  return ExpressionsFailed(run) ? -1 : next;
}

bool SameFile(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

void KeepReference(FrameRun& run) {
  std::copy(run.picture, run.picture + kGraphicsMemoryBytes, run.reference.begin());
}

bool AllocateReference(FrameRun& run) {
  if (!run.reference.empty()) return true;
  try {
    run.reference.resize(kGraphicsMemoryBytes);
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorOutOfMemory);
    return false;
  }
  return true;
}

// Before the first save to a file in this run: the file is locked until the run ends, and a last
// frame cut off in writing (a kill, a full disk) is cut away with a notice, so the new frames
// follow whole ones. False with 22 raised when another program is writing the file, or when it
// is damaged otherwise or no video file at all.
bool ReadyToSave(FrameRun& run, const std::string& path) {
  for (const std::string& saved : run.savedPaths) {
    if (SameFile(saved, path)) return true;
  }
  DosFileLockHandle lock = LockDosFileForWriting(path);
  if (!lock) {
    NoteFileNotice(path + ": another compile, join or frame script is writing it");
    RaiseError(kErrorVideoFrame);
    return false;
  }
  if (std::int64_t length = 0; VideoHeaderCutOff(path, length)) {
    NoteFileNotice(path + ": its header was cut off in writing; it is written anew");
    if (!DeleteDosFile(path)) {
      RaiseError(kErrorVideoFrame);
      return false;
    }
  }
  if (DosFileExists(path)) {
    int kept = 0;
    const std::int64_t cut = CutPartialFrame(path, kept);
    if (cut < 0) {
      RaiseError(kErrorVideoFrame);
      return false;
    }
    if (cut > 0) {
      NoteFileNotice(path + ": the frame after frame " + std::to_string(kept) + " was cut off in writing; its " +
                     std::to_string(cut) + " bytes are removed");
    }
  }
  run.savedPaths.push_back(path);
  run.saveLocks.push_back(std::move(lock));
  return true;
}

// SAVE ... DELTA: the first save to a file in this run is a full frame, later ones are deltas
// against the picture the file ends with. Only a frame that reached the file moves that
// picture on; after a failed save the next one starts again with a full frame.
void SaveDeltaFrame(FrameRun& run, const std::string& path) {
  const bool continuing = !run.deltaPath.empty() && SameFile(path, run.deltaPath);
  if (!continuing && !AllocateReference(run)) return;
  const std::int32_t length =
      continuing ? AppendDeltaFrame(path, run.picture, run.reference.data()) : AppendFullFrame(path, run.picture, SystemChart(run));
  if (length <= 0) {
    run.deltaPath.clear();
    return;
  }
  run.deltaPath = path;
  KeepReference(run);
}

}  // namespace

// LOAD list FRAME n, OVERLAY list FRAME n
void RunLoadStatement(FrameRun& run, const TokenLine& tokens, bool overlay) {
  std::string path;
  const int frameWord = VideoPath(run, tokens, path);
  if (frameWord < 0) return;
  int next = 0;
  const float n = EvaluateAt(run, tokens, frameWord + 1, next);
  if (ExpressionsFailed(run)) return;
  FrameRecordHandle frame = ReadVideoFrame(path, TruncateToInt32(n));
  if (!frame) return;  // 20, 21 or 22 is pending
  if (overlay) {
    OverlayFrameRecord(*frame, run.picture);
  } else {
    ShowFrameRecord(*frame, run.picture);
  }
}

// SAVE list, SAVE list DELTA
void RunSaveStatement(FrameRun& run, const TokenLine& tokens) {
  std::string path;
  const int next = VideoPath(run, tokens, path);
  if (next < 0 || !ReadyToSave(run, path)) return;
  if (KindAt(tokens, next) == kKeywordDelta) {
    SaveDeltaFrame(run, path);
    return;
  }
  const std::int32_t length = AppendFullFrame(path, run.picture, SystemChart(run));
  // A full frame in the file of the delta saves is the picture the next delta builds on.
  if (length > 0 && !run.deltaPath.empty() && SameFile(path, run.deltaPath)) KeepReference(run);
}

// DELETE list
void RunDeleteStatement(FrameRun& run, const TokenLine& tokens) {
  std::string path;
  if (VideoPath(run, tokens, path) < 0) return;
  if (DosFileExists(path)) DeleteDosFile(path);
  if (SameFile(path, run.deltaPath)) run.deltaPath.clear();  // a new file starts with a full frame
}

// LOADCHART list: the palette of a video file becomes the system chart.
void RunLoadChartStatement(FrameRun& run, const TokenLine& tokens) {
  std::string path;
  if (VideoPath(run, tokens, path) < 0) return;
  ColorChart& chart = SystemChart(run);
  if (ReadVideoHeader(chart, path) == 0) {
    RaiseError(kErrorVideoFrame);  // another version: no palette to take
    return;
  }
  LoadDacBlock(0, 256, chart.data());
}

}  // namespace quendix
