// The active front-end and the rate limit of presenting the screen.
#include "platform/frontend.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "platform/interval_timer.h"

namespace quendix {

namespace {

// Nothing shown, no input: waiting sleeps in short steps.
FrontendHooks QuietFrontend() {
  return FrontendHooks{.name = "none",
                       .pump = {},
                       .present = {},
                       .idle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(IdleWaitMs(5))); },
                       .shutdown = {}};
}

FrontendHooks& Hooks() {
  static FrontendHooks hooks = QuietFrontend();
  return hooks;
}

std::chrono::steady_clock::time_point& LastPresent() {
  static std::chrono::steady_clock::time_point last{};
  return last;
}

std::chrono::steady_clock::time_point& LastPump() {
  static std::chrono::steady_clock::time_point last{};
  return last;
}

// The end of the wait step under way, as the longest the idle hook may sleep.
int& StepLimitMs() {
  static int limit_ms = kLongestIdleMs;
  return limit_ms;
}

bool& PresentRequested() {
  static bool requested = false;
  return requested;
}

// The heartbeat's clock, read once a beat. A render may beat for every pixel, and where reading
// the clock costs more than the rest of the beat (in a browser it is a call out of the program:
// the build defines QUENDIX_COSTLY_CLOCK), the clock is read at every 2nd, 4th ... up to every
// 128th beat while beats come less than a quarter of the pump interval apart, and at every one
// again, step by step, as soon as they come further apart. (Then a key typed while a FAST part
// runs may be noticed a few action lines later than the next one.)
struct HeartbeatClock {
  int skip = 0;     // beats to let pass between two reads
  int toSkip = 0;   // beats still to let pass before the next read
  std::chrono::steady_clock::time_point lastRead{};
};

HeartbeatClock& TheHeartbeatClock() {
  static HeartbeatClock clock;
  return clock;
}

// The time of this beat, or nothing when this beat need not read the clock.
std::optional<std::chrono::steady_clock::time_point> BeatTime() {
  HeartbeatClock& clock = TheHeartbeatClock();
  if (clock.toSkip > 0) {
    --clock.toSkip;
    return std::nullopt;
  }
  const auto now = std::chrono::steady_clock::now();
#ifdef QUENDIX_COSTLY_CLOCK
  constexpr int kMostSkipped = 127;
#else
  constexpr int kMostSkipped = 0;
#endif
  clock.skip = now - clock.lastRead < std::chrono::microseconds(250) ? std::min(2 * clock.skip + 1, kMostSkipped)
                                                                     : clock.skip / 2;
  clock.toSkip = clock.skip;
  clock.lastRead = now;
  return now;
}

}  // namespace

void ActivateFrontend(FrontendHooks hooks) {
  Hooks() = std::move(hooks);
  LastPresent() = {};
  LastPump() = {};
  PresentRequested() = false;
  TheHeartbeatClock() = {};
}

FrontendHooks& ActiveFrontend() { return Hooks(); }

void ShutdownFrontend() {
  FrontendHooks& hooks = Hooks();
  if (hooks.shutdown) hooks.shutdown();
  hooks = QuietFrontend();
}

void PresentNow() {
  FrontendHooks& hooks = Hooks();
  if (hooks.present) hooks.present();
  LastPresent() = std::chrono::steady_clock::now();
  PresentRequested() = false;
}

void RequestPresent() { PresentRequested() = true; }

namespace {

// Host input is fetched at most once a millisecond from the heartbeat (a render may call it for
// every pixel), and at every wait step; the timer is checked every time. The clock is read only
// for a front-end that has input to fetch or a screen to show, and on a fast heartbeat not at
// every beat (BeatTime).
constexpr auto kPumpInterval = std::chrono::milliseconds(1);

// A wait step pumps whatever the time.
void PumpForWait() {
  FrontendHooks& hooks = Hooks();
  if (hooks.pump) {
    hooks.pump();
    LastPump() = std::chrono::steady_clock::now();
  }
  ServiceIntervalTimer();
}

}  // namespace

void PumpFrontend() {
  FrontendHooks& hooks = Hooks();
  const auto beat = hooks.pump || hooks.present ? BeatTime() : std::nullopt;
  if (hooks.pump && beat && *beat - LastPump() >= kPumpInterval) {
    hooks.pump();
    LastPump() = *beat;
  }
  ServiceIntervalTimer();
  if (!hooks.present) return;
  constexpr auto kFrameInterval = std::chrono::microseconds(16667);
  if (PresentRequested() || (beat && *beat - LastPresent() >= kFrameInterval)) PresentNow();
}

void IdleStep(int wait_ms) {
  PumpForWait();
  FrontendHooks& hooks = Hooks();
  // The program waits for input: what it drew for it is shown now, not at the next frame time.
  if (hooks.present) PresentNow();
  if (!hooks.idle) return;
  StepLimitMs() = std::clamp(wait_ms, 0, kLongestIdleMs);
  struct RestoreLimit {
    ~RestoreLimit() { StepLimitMs() = kLongestIdleMs; }
  } restore;  // also when a headless idle throws
  hooks.idle();
}

int IdleWaitMs(int wanted_ms) {
  const int limited_ms = std::min(wanted_ms, StepLimitMs());
  std::int64_t tick_us = TimeUntilNextTickUs();
  if (tick_us < 0) return limited_ms;
  // Rounded up: a tick less than a millisecond away is slept for, not polled for.
  return static_cast<int>(std::min<std::int64_t>(limited_ms, (tick_us + 999) / 1000));
}

}  // namespace quendix
