// A sample object rendered as Execute renders it while a front-end shows the picture as it grows
// (the terminal's cells or the window's image made at every present, written nowhere), against the
// same render with nothing presented, as quendix-batch renders it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "core/system_config.h"
#include "documents/object_file.h"
#include "execute/object_render.h"
#include "frontends/display_snapshot.h"
#include "frontends/terminal/terminal_screen.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "vga/graphics_mode.h"
#if defined(QUENDIX_HAVE_SDL)
#include "frontends/sdl/sdl_window_image.h"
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

// Argument 0: the sample (0 GLOSSY, 1 SCENE); argument 1: what is presented.
void BM_RenderSample(benchmark::State& state) {
  static const char* const kSamples[] = {"C:\\WORK\\GLOSSY.WBJ", "C:\\WORK\\SCENE.WBJ"};
  const auto presenting = static_cast<Presenting>(state.range(1));
#if !defined(QUENDIX_HAVE_SDL)
  if (presenting == kWindow) {
    state.SkipWithError("built without the window");
    return;
  }
#endif
  MountDriveC(QUENDIX_SHIPPED_HOME);
  SystemConfig config;
  ObjectDocument document;
  if (!LoadConfiguration(config) ||
      ReadObjectDocument(kSamples[state.range(0)], document).status != DocumentReadStatus::Complete ||
      !PrepareObjectRender(document)) {
    state.SkipWithError("the sample cannot be read");
    return;
  }
  ResetConsole();
  ActivateFrontend(PresentingHooks(presenting));
  SetGraphicsMode(document.chart);
  for (auto _ : state) {
    if (!RenderObjectPasses(document, config)) {
      state.SkipWithError("the render stopped");
      break;
    }
  }
  ShutdownFrontend();
}
BENCHMARK(BM_RenderSample)
    ->ArgsProduct({{0, 1}, {kNothing, kTerminal, kWindow}})
    ->ArgNames({"sample", "presenting"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
