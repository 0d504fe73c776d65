// The active front-end and the rate limit of presenting the screen.
#include "platform/frontend.h"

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
// every pixel), and at every wait step; the timer is checked every time. The clock is read only
// for a front-end that has input to fetch.
void PumpAndServiceTimer(bool always) {
  FrontendHooks& hooks = Hooks();
  if (hooks.pump) {
    const auto now = std::chrono::steady_clock::now();
    constexpr auto kPumpInterval = std::chrono::milliseconds(1);
    if (always || now - LastPump() >= kPumpInterval) {
      hooks.pump();
      LastPump() = now;
    }
  }
  ServiceIntervalTimer();
}

}  // namespace

void PumpFrontend() {
  PumpAndServiceTimer(false);
  if (!Hooks().present) return;  // nothing to show: no clock to read
  constexpr auto kFrameInterval = std::chrono::microseconds(16667);
  if (PresentRequested() || std::chrono::steady_clock::now() - LastPresent() >= kFrameInterval) PresentNow();
}

void IdleStep(int wait_ms) {
  PumpAndServiceTimer(true);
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
