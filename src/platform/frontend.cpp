// The active front-end and the rate limit of presenting the screen.
#include "platform/frontend.h"

#include <time.h>

#include <algorithm>
#include <chrono>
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

using SteadyTime = std::chrono::steady_clock::time_point;

// How often the heartbeat reads the clock. Every check reads the kernel's coarse clock, which
// costs a few nanoseconds and moves a few times in a millisecond's hundred; the steady clock is
// read when that moved (work went on between two checks) or after `stride` checks, the stride
// growing while that many checks take less than a quarter of a millisecond and shrinking when
// they take more than one. A render that checks for every sample so pays a few nanoseconds a
// check instead of two reads of the steady clock, and a key is still fetched within about a
// millisecond of work (within one tick of the coarse clock when the work between two checks
// changes from light to heavy).
struct HeartbeatClock {
  int stride = 1;
  int checksLeft = 0;
  std::int64_t coarse_ns = -1;
  SteadyTime lastRead{};
};

constexpr int kLongestStride = 64;  // a check of the heaviest kind, 64 times, stays near 1 ms

HeartbeatClock& Heartbeat() {
  static HeartbeatClock heartbeat;
  return heartbeat;
}

std::int64_t CoarseTimeNs() {
#ifdef QUENDIX_COSTLY_CLOCK
  return 0;  // a browser has no cheap clock (each read is a call out of the program): the stride decides
#else
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
#endif
}

// True, with the time now, when this check is one that reads the steady clock.
bool ClockDue(SteadyTime& now) {
  HeartbeatClock& heartbeat = Heartbeat();
  const std::int64_t coarse_ns = CoarseTimeNs();
  if (coarse_ns == heartbeat.coarse_ns && --heartbeat.checksLeft > 0) return false;
  heartbeat.coarse_ns = coarse_ns;
  now = std::chrono::steady_clock::now();
  const auto elapsed = now - heartbeat.lastRead;
  if (elapsed < std::chrono::microseconds(250)) {
    heartbeat.stride = std::min(heartbeat.stride * 2, kLongestStride);
  } else if (elapsed > std::chrono::milliseconds(1)) {
    heartbeat.stride = std::max(heartbeat.stride / 4, 1);
  }
  heartbeat.checksLeft = heartbeat.stride;
  heartbeat.lastRead = now;
  return true;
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

}  // namespace

void ActivateFrontend(FrontendHooks hooks) {
  Hooks() = std::move(hooks);
  LastPresent() = {};
  LastPump() = {};
  PresentRequested() = false;
  Heartbeat() = HeartbeatClock{};
}

FrontendHooks& ActiveFrontend() { return Hooks(); }

void ShutdownFrontend() {
  FrontendHooks& hooks = Hooks();
  if (hooks.shutdown) hooks.shutdown();
  hooks = QuietFrontend();
}

void SetFrontendTitle(const std::string& title) {
  if (ActiveFrontend().title) ActiveFrontend().title(title);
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
// every pixel), and at every wait step; the timer is checked every time.
void Pump(FrontendHooks& hooks, SteadyTime now, bool always) {
  if (!hooks.pump) return;
  constexpr auto kPumpInterval = std::chrono::milliseconds(1);
  if (always || now - LastPump() >= kPumpInterval) {
    hooks.pump();
    LastPump() = now;
  }
}

}  // namespace

// The clock is read only for a front-end that has input to fetch or a screen to show, and then
// only at the checks the heartbeat's stride picks; a present asked for is made at once.
void PumpFrontend() {
  FrontendHooks& hooks = Hooks();
  SteadyTime now{};
  const bool due = (hooks.pump || hooks.present) && ClockDue(now);
  if (due) Pump(hooks, now, false);
  ServiceIntervalTimer();
  if (!hooks.present) return;
  constexpr auto kFrameInterval = std::chrono::microseconds(16667);
  if (PresentRequested() || (due && now - LastPresent() >= kFrameInterval)) PresentNow();
}

void IdleStep(int wait_ms) {
  FrontendHooks& hooks = Hooks();
  Pump(hooks, std::chrono::steady_clock::now(), true);
  ServiceIntervalTimer();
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
