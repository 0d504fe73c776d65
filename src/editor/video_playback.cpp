// The Video Playback screen: the chooser, the two info boxes, running play and step mode in batches.
#include "editor/video_playback.h"

#include <memory>
#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "editor/file_chooser.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "textui/hint_lines.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"
#include "video/frame_batch.h"
#include "video/playback.h"
#include "video/video_file.h"
#include "vga/graphics_mode.h"
#include "vga/graphics_text.h"

namespace quendix {
namespace {

constexpr int kNextBatchKey = 10;  // step mode ran off the end of a batch: load the next one

// One visit of a video: what the play loop needs besides the shared playback state.
struct PlaybackRun {
  FrameBatch& batch;
  std::string path;
  PlaybackTiming timing;
  int colour = 0;                 // the status line and its frame
  std::int64_t nextPosition = 0;  // where the next batch starts, 0 at the first frame
  int base = 0;                   // frames in the batches before this one
  bool damaged = false;           // a batch ended at a damaged frame
  bool damageReported = false;    // "Video frame error" has been shown for this video
  std::vector<std::uint8_t> savedPicture = std::vector<std::uint8_t>(kGraphicsMemoryBytes);
};

bool IsRunningKey(int key) { return key == kKeyEnter || key == kKeyLeft || key == kKeyRight; }
bool IsStepKey(int key) { return key == kKeyUp || key == kKeyDown; }

std::string BatchName(const FrameBatch& batch) { return FieldText(batch.name); }

// "VIDEO: name", "FRAME: n", "SIZE: n BYTES" on the top rows, and a frame round the screen.
void DrawStatusLine(const PlaybackRun& run, const FrameRecord& frame) {
  const PlaybackState& state = ThePlaybackState();
  int x = DrawGraphicsText(2, 2, run.colour, "VIDEO: ");
  DrawGraphicsText(x, 2, run.colour, BatchName(run.batch));
  x = DrawGraphicsText(125, 2, run.colour, "FRAME: ");
  DrawGraphicsText(x, 2, run.colour, std::to_string(run.base + state.currentFrame));
  x = DrawGraphicsText(210, 2, run.colour, "SIZE: ");
  DrawGraphicsText(x, 2, run.colour, std::to_string(frame.dataLength) + " BYTES");
  DrawGraphicsRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, run.colour);
}

// Running play until a key; Right plays forwards, Left backwards, Enter keeps the direction.
int PlayRunning(PlaybackRun& run, int key) {
  PlaybackState& state = ThePlaybackState();
  if (key == kKeyRight) state.direction = 1;
  if (key == kKeyLeft) state.direction = -1;
  if (run.timing.timed) {
    TimedPlayback(run.timing);
  } else {
    FreeRunPlayback();
  }
  return ReadKeyDirect();
}

// One frame in step mode: the frame with the status line until a key, then the next position.
// The whole picture is kept while the status line covers it, so that a delta frame shown next
// builds on the frame itself and not on the status line or the frame round it.
int StepFrame(PlaybackRun& run, int key) {
  PlaybackState& state = ThePlaybackState();
  const FrameRecord& frame = *run.batch.frames[state.currentFrame];
  ShowFrameRecord(frame, TheDisplay().graphics.data());
  std::vector<std::uint8_t>& saved = run.savedPicture;
  std::copy(TheDisplay().graphics.begin(), TheDisplay().graphics.end(), saved.begin());
  DrawStatusLine(run, frame);
  key = ReadKeyDirect();
  std::copy(saved.begin(), saved.end(), TheDisplay().graphics.begin());
  if (key == kKeyDown) state.direction = 1;
  if (key == kKeyUp) state.direction = -1;
  const int count = run.batch.count;
  state.currentFrame = static_cast<std::int16_t>(state.currentFrame + state.direction);
  if (state.moreBatches == 1 && key == kKeyDown && state.currentFrame == count) {
    state.currentFrame = 0;
    key = kNextBatchKey;
  } else if (state.currentFrame == count) {
    state.currentFrame = 0;
  }
  if (state.currentFrame < 0) state.currentFrame = static_cast<std::int16_t>(count - 1);
  if (state.moreBatches == 0 && count == 1 && IsRunningKey(key)) key = kKeyDown;
  return key;
}

// Forwards at the end of a batch (Enter pushed by the player, or typed): the next batch, or
// the first one again after the last.
int LoadNextBatchIfDue(PlaybackRun& run, int key) {
  PlaybackState& state = ThePlaybackState();
  if (state.moreBatches != 1 || (key != kKeyEnter && key != kNextBatchKey) || state.direction != 1) return key;
  state.currentFrame = 0;
  run.base = run.nextPosition == 0 ? 0 : run.base + run.batch.count;
  run.nextPosition = LoadFrameBatch(run.batch, run.path, run.nextPosition);
  run.damaged = run.damaged || run.batch.damaged;
  return key == kNextBatchKey ? kKeyDown : key;
}

// The play loop in graphics mode; returns the key that ended it.
int PlayVideo(PlaybackRun& run) {
  PlaybackState& state = ThePlaybackState();
  int key = state.moreBatches == 0 && run.batch.count == 1 ? kKeyDown : kKeyEnter;
  while (run.batch.count >= 1) {
    if (!IsRunningKey(key) && !IsStepKey(key)) break;
    if (IsRunningKey(key)) key = PlayRunning(run, key);
    while (IsStepKey(key)) key = StepFrame(run, key);
    key = LoadNextBatchIfDue(run, key);
  }
  return key;
}

// The two info boxes; false when the user leaves with Esc.
bool ShowVideoInfo(const std::string& name, int frames, std::int32_t bytes) {
  DrawHintLines("EX", "", 0);
  if (ShowMessage("Videofile " + name, kAttrMessage, 0) == kKeyEsc) return false;
  ShowNotice(std::to_string(frames) + " frames " + std::to_string(bytes) + " bytes", kAttrMessage, 0);
  int key = 0;
  do {
    key = ReadKey();
  } while (key != kKeyEnter && key != kKeyEsc);
  PopWindow();
  return key != kKeyEsc;
}

// Counts the frames; false (after its message) when the screen ends. A damaged file is
// reported and played as far as it is sound.
bool CountFrames(PlaybackRun& run, int& frames, std::int32_t& bytes) {
  ShowNotice("Please wait", kAttrMessage, 0);
  frames = CountVideoFrames(run.path, bytes);
  PopWindow();
  const bool damaged = TakePendingError() >= 0;
  if (frames == -1) ShowMessage("File version error", kAttrError, 0);
  if (damaged) ShowMessage(ErrorCodeText(kErrorVideoFrame), kAttrError, 0);
  if (frames == 0 && !damaged) ShowMessage("File not found", kAttrError, 0);
  run.damageReported = damaged;
  return frames > 0;
}

// "Video frame error", once a video, for a damaged frame the count cannot see (its length
// whole, its rows not): it turns up only when the frames are read for playing.
void ReportDamage(PlaybackRun& run) {
  if (!run.damaged || run.damageReported) return;
  ShowMessage(ErrorCodeText(kErrorVideoFrame), kAttrError, 0);
  run.damageReported = true;
}

// One video from the chooser's name to the return to text mode; returns the key that ended
// the play (Esc ends the screen), or Esc when the screen ends before playing.
int PlayChosenVideo(SystemConfig& config, FrameBatch& batch, const std::string& name) {
  SetFieldText(batch.name, name);
  PlaybackRun run{.batch = batch, .path = name + ".VDO"};
  int frames = 0;
  std::int32_t bytes = 0;
  if (!CountFrames(run, frames, bytes) || !ShowVideoInfo(name, frames, bytes)) return kKeyEsc;
  if (!config.colours.colorChart) config.colours.colorChart = std::make_unique<ColorChart>();
  ReadVideoHeader(*config.colours.colorChart, run.path);  // the video's palette, in memory only
  run.timing = PlaybackTimingOfSpeed(SettingNumber(config.settings, kSettingPlaybackSpeed));
  run.colour = SettingNumber(config.settings, kSettingObjectColor);
  run.nextPosition = LoadFrameBatch(batch, run.path, 0);
  run.damaged = batch.damaged;
  ReportDamage(run);
  if (batch.count == 0) return kKeyEnter;  // nothing sound to show: the chooser again
  PlaybackState& state = ThePlaybackState();
  state = PlaybackState{.ticksPerFrame = run.timing.ticksPerFrame,
                        .moreBatches = static_cast<std::int16_t>(run.nextPosition != 0 ? 1 : 0),
                        .batch = &batch,
                        .framesShown = state.framesShown,
                        .picture = TheDisplay().graphics.data()};
  SetGraphicsMode(*config.colours.colorChart);
  int key = PlayVideo(run);
  SetTextMode(config);
  RestoreWindow();
  ReportDamage(run);  // found in a later batch while playing
  FreeFrameBatch(batch);
  state.batch = nullptr;
  return key;
}

}  // namespace

int ReadKeyDirect() {
  int key = ReadRawKey();
  if (key == 0) key = ReadRawKey();
  DiscardWaitingKeys();
  return key;
}

void VideoPlayback(SystemConfig& config) {
  GoToVideoDirectory(config.folders);
  PushWindow(TextRect{1, 1, kTextColumns, kTextRows});
  auto batch = std::make_unique<FrameBatch>();
  for (;;) {
    std::string name = ChooseFile("Playback Video File", "VDO");
    if (name.empty() || PlayChosenVideo(config, *batch, name) == kKeyEsc) break;
  }
  DiscardWaitingKeys();
  PopWindow();
}

}  // namespace quendix
