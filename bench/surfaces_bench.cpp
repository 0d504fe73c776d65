// Surfaces and light: an adaptive sphere whose radius is a third of the screen height, unlit and
// lit on a glossy luster, the light pass on its own, a torus from a DRAW group in mode 0, and the
// sampling density of the reference sphere and three samples at qualities 0, 5 and 9.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "bench_configuration.h"
#include "documents/document_text.h"
#include "documents/script_document.h"
#include "interpreter/camera_details.h"
#include "interpreter/light_pass.h"
#include "interpreter/object_render.h"
#include "interpreter/render_run.h"
#include "interpreter/section_tokens.h"
#include "render/render_context.h"
#include "script/global_table.h"
#include "platform/machine.h"

namespace {

using namespace quendix;

// The records of one render, kept across the benchmark's iterations.
struct BenchRender {
  SystemConfig config = BenchConfiguration();
  GlobalTable globals;
  CameraView view;
  std::array<std::uint8_t, kRenderPixels> picture{};
  std::unique_ptr<RenderBuffers> buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
  RenderRun run{config, globals, view, *buffers};

  BenchRender() { buffers->picture = picture.data(); }
  // The camera, action and light details of the document, as Execute runs them.
  void Render(ObjectDocument& document) {
    globals = GlobalTable{};
    run.drawCounts = DrawCounts{};
    RunObjectPasses(document, run);
  }
  int LitPixels() const {
    int lit = 0;
    for (int p = 0; p < kRenderPixels; ++p) lit += picture[p] != 0 && LusterAt(*buffers, static_cast<std::uint16_t>(p)) != 0;
    return lit;
  }
};

// A sphere of radius 1 at the distance where its radius is 200 / 3 pixels high on the screen of
// the default lens (vertical scale 413.79).
ObjectDocument SphereDocument(bool lit) {
  ObjectDocument document = NewObjectDocument("BENCH", ColorChart{});
  ObjectPart ball;
  SetFieldText(ball.name, "BALL");
  ball.lines = {"SPHERE A, B AT 0, 0, 0 SIZE 1"};
  document.parts.push_back(ball);
  document.actionLines = {"COLOR 167", "LUSTER 2", "POSITION 0, 0, 6.2069", "COMPILE"};
  document.cameraLines = {"FOCUS 0.6"};
  if (lit) document.lightLines = {"LIGHT 100, 100, -100", "AMBIENCE 0.2"};
  return document;
}

void SetCounters(benchmark::State& state, std::uint64_t samples, int lit) {
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["samples/s"] = benchmark::Counter(iterations * static_cast<double>(samples), benchmark::Counter::kIsRate);
  state.counters["samples"] = static_cast<double>(samples);
  if (lit > 0) {
    state.counters["lit pixels/s"] = benchmark::Counter(iterations * lit, benchmark::Counter::kIsRate);
    state.counters["lit pixels"] = lit;
  }
}

void AdaptiveSphereUnlit(benchmark::State& state) {
  BenchRender render;
  ObjectDocument document = SphereDocument(false);
  for (auto _ : state) {
    render.Render(document);
    benchmark::DoNotOptimize(render.picture.data());
  }
  SetCounters(state, render.run.drawCounts.samples, 0);
}
BENCHMARK(AdaptiveSphereUnlit)->Unit(benchmark::kMillisecond);

// The whole render: samples and the light details for every lit pixel.
void AdaptiveSphereLitGlossy(benchmark::State& state) {
  BenchRender render;
  ObjectDocument document = SphereDocument(true);
  for (auto _ : state) {
    render.Render(document);
    benchmark::DoNotOptimize(render.picture.data());
  }
  SetCounters(state, render.run.drawCounts.samples, render.LitPixels());
}
BENCHMARK(AdaptiveSphereLitGlossy)->Unit(benchmark::kMillisecond);

// The light pass alone, over the drawn sphere put back before every pass.
void LightPassOnGlossySphere(benchmark::State& state) {
  BenchRender render;
  ObjectDocument document = SphereDocument(false);
  render.Render(document);
  const int lit = render.LitPixels();
  const std::array<std::uint8_t, kRenderPixels> drawn = render.picture;
  ScriptLines light = {"LIGHT 100, 100, -100", "AMBIENCE 0.2"};
  std::vector<TokenLine> lines = TokenizeSection(light);
  for (auto _ : state) {
    state.PauseTiming();
    render.picture = drawn;
    state.ResumeTiming();
    benchmark::DoNotOptimize(RunLightDetails(lines, render.view, *render.buffers, render.config, &render.globals, false));
  }
  state.counters["lit pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * lit, benchmark::Counter::kIsRate);
  state.counters["lit pixels"] = lit;
}
BENCHMARK(LightPassOnGlossySphere)->Unit(benchmark::kMillisecond);

// A torus from two combined DRAW loops, tipped towards the eye, adaptive and unlit.
void AdaptiveTorusDrawGroup(benchmark::State& state) {
  BenchRender render;
  ObjectDocument document = NewObjectDocument("BENCH", ColorChart{});
  ObjectPart ring;
  SetFieldText(ring.name, "RING");
  ring.lines = {"DRAW U = 0 TO 6.2831853", "  DRAW V = 0 TO 6.2831853", "    R = 1 + 0.35 * COS V",
                "    X = R * COS U", "    Y = 0.35 * SIN V", "    Z = R * SIN U"};
  document.parts.push_back(ring);
  document.actionLines = {"COLOR 87", "LUSTER 2", "POSITION 0, 0, 6", "ROTATE X, 0.61", "COMPILE"};
  document.cameraLines = {"FOCUS 0.8"};
  for (auto _ : state) {
    render.Render(document);
    benchmark::DoNotOptimize(render.picture.data());
  }
  SetCounters(state, render.run.drawCounts.samples, 0);
}
BENCHMARK(AdaptiveTorusDrawGroup)->Unit(benchmark::kMillisecond);

// The reference sphere and the samples, by argument 0..3, from their text form.
std::optional<ObjectDocument> DensityDocument(int which) {
  static const char* const kFiles[] = {"bench/REFSPH.WBJ.txt", "data/samples/GLOSSY.WBJ.txt",
                                       "data/samples/SCENE.WBJ.txt", "data/samples/TORUS.WBJ.txt"};
  std::ifstream in(std::string(QUENDIX_SOURCE_DIR) + "/" + kFiles[which]);
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  std::optional<AnyDocument> parsed = ParseDocumentText(text.str(), "BENCH", problem);
  if (!parsed || !std::holds_alternative<ObjectDocument>(*parsed)) return std::nullopt;
  return std::get<ObjectDocument>(*parsed);
}

// Arguments: the document (0 the reference sphere, 1 GLOSSY, 2 SCENE, 3 TORUS) and the quality,
// which replaces any QUALITY line of the action details. Counters: the samples of one render,
// the pixels it covers and the samples per covered pixel; the time is that of the whole render,
// light details included.
void SamplingDensity(benchmark::State& state) {
  std::optional<ObjectDocument> document = DensityDocument(static_cast<int>(state.range(0)));
  if (!document) {
    state.SkipWithError("the document cannot be read");
    return;
  }
  ScriptLines action{"QUALITY " + std::to_string(state.range(1))};
  for (const std::string& line : document->actionLines) {
    if (line.find_first_not_of(' ') == std::string::npos || line.compare(line.find_first_not_of(' '), 7, "QUALITY") != 0) {
      action.push_back(line);
    }
  }
  document->actionLines = action;
  BenchRender render;
  for (auto _ : state) {
    render.Render(*document);
    benchmark::DoNotOptimize(render.picture.data());
  }
  int covered = 0;
  for (const std::uint8_t pixel : render.picture) covered += pixel != 0;
  const auto samples = static_cast<double>(render.run.drawCounts.samples);
  state.counters["samples"] = samples;
  state.counters["covered"] = covered;
  state.counters["samples/covered"] = covered > 0 ? samples / covered : 0.0;
}
BENCHMARK(SamplingDensity)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 5, 9}})
    ->ArgNames({"doc", "q"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
