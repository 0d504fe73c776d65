// The active front-end and the rate limit of presenting the screen.
#include "platform/frontend.h"

#include <chrono>
#include <thread>
#include <utility>

namespace quendix {

namespace {

FrontendHooks& Hooks() {
  static FrontendHooks hooks{.name = "none",
                             .pump = {},
                             .present = {},
                             .idle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); },
                             .shutdown = {}};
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
  hooks = FrontendHooks{.name = "none", .pump = {}, .present = {}, .idle = {}, .shutdown = {}};
}

void PresentNow() {
  FrontendHooks& hooks = Hooks();
  if (hooks.present) hooks.present();
  LastPresent() = std::chrono::steady_clock::now();
}

void PumpFrontend() {
  FrontendHooks& hooks = Hooks();
  if (hooks.pump) hooks.pump();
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

}  // namespace quendix
