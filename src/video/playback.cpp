// Playback timing: the interval timer's ticks stand in for the sped-up timer interrupt of the PC.
#include "video/playback.h"

#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/interval_timer.h"

namespace quendix {
namespace {

constexpr double kTimerInputHz = 1190000.0;  // the clock the speed table is computed with
constexpr int kEnterKey = 13;

// Removes the tick handler when the wait ends, also when a headless test runs out of keys.
struct TickHandlerGuard {
  ~TickHandlerGuard() { RemoveTickHandler(); }
};

}  // namespace

PlaybackTiming PlaybackTimingOfSpeed(int speed) {
  PlaybackTiming timing;
  if (speed <= 0) return timing;
  timing.timed = true;
  if (speed < 10) timing.ticksPerFrame = static_cast<std::int16_t>(20 / speed + 1);
  double divisor = kTimerInputHz / (static_cast<double>(timing.ticksPerFrame) * speed);
  // A divisor of 0 would mean 65536 to the timer, the slowest rate; absurd speeds get the fastest.
  timing.divisor = divisor < 1.0 ? 1u : static_cast<std::uint32_t>(divisor);
  return timing;
}

double PlaybackFrameRate(const PlaybackTiming& timing) {
  return timing.timed ? TickRateOfDivisor(timing.divisor) / timing.ticksPerFrame : 0.0;
}

PlaybackState& ThePlaybackState() {
  static PlaybackState state;
  return state;
}

void ResetPlaybackState() { ThePlaybackState() = PlaybackState{}; }

void ShowFrameAndAdvance(bool present) {
  PlaybackState& state = ThePlaybackState();
  if (state.batch == nullptr || state.batch->count == 0 || state.picture == nullptr) return;
  const int count = state.batch->count;
  if (state.currentFrame < 0 || state.currentFrame >= count) state.currentFrame = 0;
  ShowFrameRecord(*state.batch->frames[state.currentFrame], state.picture);
  ++state.framesShown;
  if (present) RequestPresent();
  state.currentFrame = static_cast<std::int16_t>(state.currentFrame + state.direction);
  if (state.currentFrame >= count) {
    state.currentFrame = 0;
    if (state.moreBatches == 1) PushKey(kEnterKey);
  }
  if (state.currentFrame < 0) {
    state.currentFrame = static_cast<std::int16_t>(count - 1);
    if (state.moreBatches == 1) PushKey(kEnterKey);
  }
}

void PlaybackTick() {
  PlaybackState& state = ThePlaybackState();
  if (--state.countdown > 0) return;
  ShowFrameAndAdvance(true);
  state.countdown = state.ticksPerFrame;
}

void TimedPlayback(const PlaybackTiming& timing) {
  PlaybackState& state = ThePlaybackState();
  state.ticksPerFrame = timing.ticksPerFrame;
  state.countdown = timing.ticksPerFrame;
  TickHandlerGuard guard;
  InstallTickHandler(TickRateOfDivisor(timing.divisor), PlaybackTick);
  while (!KeyWaiting()) IdleStep();
}

void FreeRunPlayback() {
  do {
    ShowFrameAndAdvance(false);
  } while (!KeyWaiting());
}

}  // namespace quendix
