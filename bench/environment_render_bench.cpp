// A sample object rendered as Execute renders it while a front-end shows the picture as it grows
// (the terminal's cells or the window's image made at every present, written nowhere), against the
// same render with nothing presented, as quendix-batch renders it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "core/system_config.h"
#include "documents/object_file.h"
#include "interpreter/object_render.h"
#include "frontends/display_snapshot.h"
#include "frontends/terminal/terminal_screen.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "shipped_sample.h"
#include "vga/graphics_mode.h"
#if defined(QUENDIX_HAVE_SDL)
#include "frontends/window_image.h"
#endif

namespace {

using namespace quendix;

enum Presenting { kNothing = 0, kTerminal = 1, kWindow = 2 };

// What a front-end does at every present, with its output thrown away: the terminal's pump
// reads (here from /dev/null) as the real one reads its input.
FrontendHooks PresentingHooks(Presenting presenting) {
  static DisplaySnapshot shown;
  static TerminalScreen screen;
  static std::vector<std::uint32_t> pixels;
  static const int nowhere = open("/dev/null", O_RDWR);
  shown = DisplaySnapshot{};
  screen = TerminalScreen{};
  FrontendHooks hooks{.name = "bench", .pump = {}, .present = {}, .idle = {}, .shutdown = {}};
  if (presenting == kTerminal) {
    hooks.pump = [] {
      char buffer[256];
      benchmark::DoNotOptimize(read(nowhere, buffer, sizeof buffer));
    };
    hooks.present = [] {
      if (!DisplayChanged(shown, TheDisplay(), TheMouse())) return;
      std::string out;
      UpdateTerminal(screen, 80, 50, ComposeTerminalCells(TheDisplay(), 80, 50), out);
      benchmark::DoNotOptimize(write(nowhere, out.data(), out.size()));
    };
  }
#if defined(QUENDIX_HAVE_SDL)
  if (presenting == kWindow) {
    hooks.present = [] {
      if (!DisplayChanged(shown, TheDisplay(), TheMouse())) return;
      DrawWindowImage(TheDisplay(), TextFont8x8{}, TheMouse(), pixels);
      benchmark::DoNotOptimize(pixels.data());
    };
  }
#endif
  return hooks;
}

// One render of the document with what is presented; its wall time in milliseconds.
double TimedRender(ObjectDocument& document, SystemConfig& config, Presenting presenting, bool& completed) {
  ActivateFrontend(PresentingHooks(presenting));
  const auto start = std::chrono::steady_clock::now();
  completed = RenderObjectPasses(document, config, TheDisplay().graphics.data());
  const auto end = std::chrono::steady_clock::now();
  ShutdownFrontend();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Argument: the sample (0 GLOSSY, 1 SCENE). Each iteration renders it three times in turn, with
// nothing, the terminal and the window presenting, so that all three meet the same load of the
// machine; the counters are their mean times and what presenting adds.
void BM_RenderSamplePresenting(benchmark::State& state) {
  SystemConfig config;
  ObjectDocument document;
  if (!LoadShippedSample(state.range(0), config, document)) {
    state.SkipWithError("the sample cannot be read");
    return;
  }
  SetGraphicsMode(document.chart);
  std::array<double, 3> total_ms{};
#if defined(QUENDIX_HAVE_SDL)
  constexpr int kKinds = 3;
#else
  constexpr int kKinds = 2;  // built without the window
#endif
  for (auto _ : state) {
    for (int kind = 0; kind < kKinds; ++kind) {
      bool completed = false;
      total_ms[kind] += TimedRender(document, config, static_cast<Presenting>(kind), completed);
      if (!completed) state.SkipWithError("the render stopped");
    }
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["nothing_ms"] = total_ms[kNothing] / runs;
  state.counters["terminal_ms"] = total_ms[kTerminal] / runs;
  state.counters["terminal_%"] = 100.0 * (total_ms[kTerminal] / total_ms[kNothing] - 1.0);
  if (kKinds == 3) {
    state.counters["window_ms"] = total_ms[kWindow] / runs;
    state.counters["window_%"] = 100.0 * (total_ms[kWindow] / total_ms[kNothing] - 1.0);
  }
}
BENCHMARK(BM_RenderSamplePresenting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
