// Timed playback of a frame batch: the speed table, the tick handler, the timerless loop.
#pragma once

#include <cstdint>

#include "video/frame_batch.h"

namespace quendix {

// What a playback speed (frames per second) asks of the interval timer.
struct PlaybackTiming {
  bool timed = false;           // speed above 0; otherwise frames follow as fast as they decode
  std::int16_t ticksPerFrame = 2;
  std::uint32_t divisor = 0;    // the timer divisor: trunc(1190000 / (ticks per frame * speed)), at least 1
};
// 1..9: 20 div speed + 1 ticks a frame (about 20 to 27 ticks a second); 10 and more: 2 ticks.
PlaybackTiming PlaybackTimingOfSpeed(int speed);
// Frames a second that the timing shows: the timer's tick rate over the ticks per frame.
double PlaybackFrameRate(const PlaybackTiming& timing);

// The state shared by the main loop and the tick handler.
struct PlaybackState {
  std::int16_t ticksPerFrame = 2;
  std::int16_t countdown = 0;     // ticks left until the next frame
  std::int16_t currentFrame = 0;  // index in the batch of the frame to show next
  std::int16_t direction = 1;     // +1 forwards, -1 backwards
  std::int16_t moreBatches = 0;   // 1 when the video does not fit one batch
  const FrameBatch* batch = nullptr;
  std::uint64_t framesShown = 0;  // every frame drawn since the reset
  std::uint8_t* picture = nullptr;  // where the frames are drawn: the playback screen's graphics memory
};
PlaybackState& ThePlaybackState();
void ResetPlaybackState();

// Shows the current frame and moves on in the direction; at either end of the batch it wraps,
// and with more batches pushes Enter so that the main loop loads the next one. With present,
// the screen is presented right after, whatever the usual rate.
void ShowFrameAndAdvance(bool present);
// One timer tick: every ticks-per-frame-th tick shows a frame.
void PlaybackTick();
// Plays at the timing's rate until a key (or a pushed Enter) is waiting; sleeps between ticks.
void TimedPlayback(const PlaybackTiming& timing);
// Shows frame after frame without a timer until a key is waiting.
void FreeRunPlayback();

}  // namespace quendix
