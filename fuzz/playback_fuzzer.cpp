// Fuzz target: a video file played back: batch after batch of frames shown forwards and
// backwards as the player's tick does, then the Video Playback screen with the input's keys.
//
// Input: the video, then the keys (0 and a byte are an extended key), joined by the part separator.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/video_playback.h"
#include "frontends/headless/headless_frontend.h"
#include "fuzz_machine.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "shell/program_start.h"
#include "textui/keyboard.h"
#include "textui/window_stack.h"
#include "video/frame_batch.h"
#include "video/playback.h"

namespace quendix {
namespace {

constexpr std::size_t kMaxKeys = 32;
// Free running play shows a frame at every poll: a few hundred are several passes of a batch.
constexpr std::int64_t kPlaybackPollBudget = 400;
constexpr const char* kVideo = "C:\\VIDEO\\CLIP.VDO";

// Every batch of the file, each played through forwards and back again by the tick's own step.
// The positions of the batches only grow, and a batch holds 1..200 frames.
void PlayBatches() {
  auto batch = std::make_unique<FrameBatch>();
  std::int64_t position = 0;
  do {
    const std::int64_t next = LoadFrameBatch(*batch, kVideo, position);
    FuzzCheck(next == 0 || next > position, "the next batch starts after this one");
    FuzzCheck(batch->count >= 0 && batch->count <= kFramesPerBatch, "a batch holds at most 200 frames");
    if (batch->count == 0) break;
    PlaybackState& state = ThePlaybackState();
    state = PlaybackState{.moreBatches = static_cast<std::int16_t>(next != 0),
                          .batch = batch.get(),
                          .picture = TheDisplay().graphics.data()};
    for (int step = 0; step < 2 * batch->count; ++step) {
      if (step == batch->count) state.direction = -1;
      ShowFrameAndAdvance(false);
      FuzzCheck(state.currentFrame >= 0 && state.currentFrame < batch->count, "the next frame is in the batch");
    }
    position = next;
  } while (position != 0);
  FreeFrameBatch(*batch);
  ThePlaybackState().batch = nullptr;
  DiscardWaitingKeys();
}

// The chooser's Enter, the two info boxes' Enter, then the input's keys; free running play stops
// at the budget's Esc, and a wait with no key left gets Esc too.
void PressKeys(std::string_view keys) {
  for (int i = 0; i < 3; ++i) HeadlessKey(13);
  TypeInputKeys(keys, kMaxKeys);
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  std::vector<std::string_view> parts = SplitParts(InputText(data, size), 2);
  WriteDriveFile("VIDEO/CLIP.VDO", parts[0]);
  PlayBatches();
  SetFieldText(config.settings[kSettingPlaybackSpeed], "0");  // as fast as frames decode: no timer
  SetUpTextScreen(config);
  PressKeys(parts[1]);
  TypeKeyAfterPolls(kPlaybackPollBudget, 27);
  VideoPlayback(config);
  FuzzCheck(WindowDepth() == 0, "the playback screen closes the page it opened");
  return 0;
}
