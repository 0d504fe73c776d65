// The reference lit sphere: a glossy sphere a third of the screen height across, two LIGHT lines
// and AMBIENCE. Its light pass on one thread and on every thread, by the compiled forms and by
// the reduction, beside a hand-written pass with the same formulas; and the whole render.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench_configuration.h"
#include "documents/script_document.h"
#include "interpreter/execute_state.h"
#include "interpreter/light_pass.h"
#include "interpreter/object_render.h"
#include "parallel/parallel_pixels.h"
#include "interpreter/render_run.h"
#include "interpreter/section_tokens.h"
#include "render/light_formulas.h"
#include "render/position_list.h"
#include "render/render_context.h"
#include "script/global_table.h"
#include "script/script_state.h"
#include "platform/machine.h"

namespace {

using namespace quendix;

// A sphere of radius 1 whose diameter is 200 / 3 pixels on the screen of the default lens
// (vertical scale 413.79): at distance 413.79 * 3 / 100.
ObjectDocument ReferenceSphere() {
  ObjectDocument document = NewObjectDocument("SPHERE", ColorChart{});
  ObjectPart ball;
  SetFieldText(ball.name, "BALL");
  ball.lines = {"SPHERE A, B AT 0, 0, 0 SIZE 1"};
  document.parts.push_back(ball);
  document.actionLines = {"COLOR 167", "LUSTER 2", "MODE 0", "POSITION 0, 0, 12.4138", "COMPILE"};
  document.cameraLines = {"FOCUS 0.6"};
  document.lightLines = {"LIGHT 100, 100, -100", "LIGHT -60, 40, -80", "AMBIENCE 0.2"};
  return document;
}

// The sphere drawn once, unlit, and put back before every light pass.
struct DrawnSphere {
  SystemConfig config = BenchConfiguration();
  GlobalTable globals;
  CameraView view;
  std::array<std::uint8_t, kRenderPixels> picture{};
  std::array<std::uint8_t, kRenderPixels> drawn{};
  std::unique_ptr<RenderBuffers> buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
  ObjectDocument document = ReferenceSphere();
  int lit = 0;

  DrawnSphere() {
    buffers->picture = picture.data();
    ScriptLines lightLines;
    std::swap(lightLines, document.lightLines);
    RenderRun run{config, globals, view, *buffers};
    RunObjectPasses(document, run);
    std::swap(lightLines, document.lightLines);
    drawn = picture;
    for (int p = 0; p < kRenderPixels; ++p) lit += picture[p] != 0 && LusterAt(*buffers, static_cast<std::uint16_t>(p)) != 0;
  }
};

void LitPixelCounters(benchmark::State& state, int lit) {
  state.counters["lit pixels"] = lit;
  state.counters["lit pixels/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * lit, benchmark::Counter::kIsRate);
}

// The light details of the document through RunLightDetails: workers 1 or every processor (0).
void LightPass(benchmark::State& state, bool compiled) {
  TheScriptState().evaluation.compiledExpressions = compiled;
  TheExecuteState().lightWorkers = static_cast<int>(state.range(0));
  DrawnSphere sphere;
  std::vector<TokenLine> lines = TokenizeSection(sphere.document.lightLines);
  for (auto _ : state) {
    sphere.picture = sphere.drawn;
    benchmark::DoNotOptimize(RunLightDetails(lines, sphere.view, *sphere.buffers, sphere.config, &sphere.globals, false));
  }
  LitPixelCounters(state, sphere.lit);
  state.counters["workers"] = state.range(0) == 0 ? DefaultWorkerCount() : static_cast<double>(state.range(0));
  ResetExecuteState();
  ResetScriptState();
}
BENCHMARK_CAPTURE(LightPass, Compiled, true)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LightPass, Reduction, false)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same pass written out by hand: both lights carried into the camera's frame once, then for
// every lit pixel the two contributions, the ambience and the shade, with the same formulas.
void LightPassByHand(benchmark::State& state) {
  DrawnSphere sphere;
  static const PositionList kNone;
  LightVector first;
  first.position = {100.0f, 100.0f, -100.0f};
  LightVector second;
  second.position = {-60.0f, 40.0f, -80.0f};
  TransformPoint(first.position, kNone, kNone, sphere.view.camera);
  TransformPoint(second.position, kNone, kNone, sphere.view.camera);
  // The hand-written picture must be the script's, or the comparison means nothing.
  std::vector<TokenLine> lines = TokenizeSection(sphere.document.lightLines);
  TheExecuteState().lightWorkers = 1;
  RunLightDetails(lines, sphere.view, *sphere.buffers, sphere.config, &sphere.globals, false);
  ResetExecuteState();
  const std::array<std::uint8_t, kRenderPixels> expected = sphere.picture;
  RenderBuffers& buffers = *sphere.buffers;
  for (auto _ : state) {
    sphere.picture = sphere.drawn;
    for (int p = 0; p < kRenderPixels; ++p) {
      const int colour = sphere.picture[p];
      const int luster = LusterAt(buffers, static_cast<std::uint16_t>(p));
      if (colour == 0 || luster == 0) continue;
      LightVector a = first;
      LightVector b = second;
      float sum = LightContribution(buffers, sphere.view.hs, sphere.view.vs, a, 0.0f, p, luster);
      sum += LightContribution(buffers, sphere.view.hs, sphere.view.vs, b, 0.0f, p, luster);
      sum += 0.2f;
      sphere.picture[p] = static_cast<std::uint8_t>(ShadeColour(colour, sum));
    }
    benchmark::DoNotOptimize(sphere.picture.data());
  }
  if (sphere.picture != expected) state.SkipWithError("not the light details' picture");
  LitPixelCounters(state, sphere.lit);
}
BENCHMARK(LightPassByHand)->Unit(benchmark::kMillisecond);

// The whole render of the reference sphere as quendix-batch render does it, without the PNG:
// camera, action and light passes, on one thread or every thread for the light.
void WholeRender(benchmark::State& state) {
  TheExecuteState().lightWorkers = static_cast<int>(state.range(0));
  SystemConfig config = BenchConfiguration();
  std::array<std::uint8_t, kRenderPixels> picture{};
  ObjectDocument document = ReferenceSphere();
  for (auto _ : state) {
    benchmark::DoNotOptimize(RenderObjectPasses(document, config, picture.data()));
  }
  ResetExecuteState();
}
BENCHMARK(WholeRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
