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

void PresentNow() {
  FrontendHooks& hooks = Hooks();
  if (hooks.present) hooks.present();
  LastPresent() = std::chrono::steady_clock::now();
  PresentRequested() = false;
}

void RequestPresent() { PresentRequested() = true; }

namespace {

// Host input is fetched at most once a millisecond from the heartbeat (a render may call it for
// every pixel), and at every wait step; the timer and the present rate are checked every time.
void PumpAndPresent(bool always) {
  FrontendHooks& hooks = Hooks();
  auto now = std::chrono::steady_clock::now();
  constexpr auto kPumpInterval = std::chrono::milliseconds(1);
  if (hooks.pump && (always || now - LastPump() >= kPumpInterval)) {
    hooks.pump();
    LastPump() = now;
  }
  ServiceIntervalTimer();
  constexpr auto kFrameInterval = std::chrono::microseconds(16667);
  if (hooks.present && (PresentRequested() || now - LastPresent() >= kFrameInterval)) PresentNow();
}

}  // namespace

void PumpFrontend() { PumpAndPresent(false); }

void IdleStep() {
  PumpAndPresent(true);
  FrontendHooks& hooks = Hooks();
  if (hooks.idle) hooks.idle();
}

int IdleWaitMs(int wanted_ms) {
  std::int64_t tick_us = TimeUntilNextTickUs();
  if (tick_us < 0) return wanted_ms;
  // Rounded up: a tick less than a millisecond away is slept for, not polled for.
  return static_cast<int>(std::min<std::int64_t>(wanted_ms, (tick_us + 999) / 1000));
}

}  // namespace quendix
