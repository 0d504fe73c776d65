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

}  // namespace

void ActivateFrontend(FrontendHooks hooks) {
  Hooks() = std::move(hooks);
  LastPresent() = {};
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
}

void PumpFrontend() {
  FrontendHooks& hooks = Hooks();
  if (hooks.pump) hooks.pump();
  ServiceIntervalTimer();
  if (!hooks.present) return;
  constexpr auto kFrameInterval = std::chrono::microseconds(16667);
  auto now = std::chrono::steady_clock::now();
  if (now - LastPresent() >= kFrameInterval) PresentNow();
}

void IdleStep() {
  PumpFrontend();
  FrontendHooks& hooks = Hooks();
  if (hooks.idle) hooks.idle();
}

int IdleWaitMs(int wanted_ms) {
  std::int64_t tick_us = TimeUntilNextTickUs();
  if (tick_us < 0) return wanted_ms;
  return static_cast<int>(std::min<std::int64_t>(wanted_ms, tick_us / 1000));
}

}  // namespace quendix
