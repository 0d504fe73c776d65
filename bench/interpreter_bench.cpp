// The interpreters' own cost: a FOR loop of 100000 passes with two assignments in the action
// details, and an object part that covers the screen with 200 POLYGON triangles; each with the
// compiled expressions and by the reduction of the slots.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "bench_configuration.h"
#include "documents/script_document.h"
#include "interpreter/action_details.h"
#include "interpreter/camera_details.h"
#include "interpreter/render_run.h"
#include "interpreter/section_tokens.h"
#include "render/render_context.h"
#include "script/global_table.h"
#include "script/script_state.h"
#include "platform/machine.h"

namespace {

using namespace quendix;

// Runs the action details of the document again and again on one set of render records.
void RunActionsRepeatedly(benchmark::State& state, ObjectDocument& document, bool compiled) {
  TheScriptState().evaluation.compiledExpressions = compiled;
  SystemConfig config = BenchConfiguration("12", "0", "0");
  GlobalTable globals;
  CameraView view;
  SetProjectionScales(view, kDefaultFocus, kDefaultAspect);
  std::array<std::uint8_t, kRenderPixels> picture{};
  std::unique_ptr<RenderBuffers> buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
  ClearRenderBuffers(*buffers);
  buffers->picture = picture.data();
  RenderRun run{config, globals, view, *buffers};
  std::vector<TokenLine> lines = TokenizeSection(document.actionLines);
  for (auto _ : state) {
    globals = GlobalTable{};
    RunActionDetails(lines, document, run);
    benchmark::DoNotOptimize(picture.data());
  }
  ResetScriptState();
}

void ForLoopOfTwoAssignments(benchmark::State& state, bool compiled) {
  ObjectDocument document = NewObjectDocument("BENCH", ColorChart{});
  document.actionLines = {"FOR I = 1 TO 100000", "  A = A + I", "  B = A * 0.5"};
  RunActionsRepeatedly(state, document, compiled);
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 100000.0, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(ForLoopOfTwoAssignments, Compiled, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ForLoopOfTwoAssignments, Reduction, false)->Unit(benchmark::kMillisecond);

// A 10 x 10 grid of cells, each two triangles, over the whole screen at depth 10.
void PartOf200Triangles(benchmark::State& state, bool compiled) {
  ObjectDocument document = NewObjectDocument("BENCH", ColorChart{});
  ObjectPart grid;
  SetFieldText(grid.name, "GRID");
  grid.lines = {"FOR I = 0 TO 9",
                " FOR J = 0 TO 9",
                "  X = I * 0.64 - 3.2",
                "  Y = J * 0.5 - 2.5",
                "  COLOR 1 + I + J",
                "  POLYGON X, Y, 10 : X + 0.64, Y, 10 : X + 0.64, Y + 0.5, 10",
                "  POLYGON X, Y, 10 : X + 0.64, Y + 0.5, 10 : X, Y + 0.5, 10"};
  document.parts.push_back(grid);
  document.actionLines = {"COMPILE"};
  RunActionsRepeatedly(state, document, compiled);
  state.counters["triangles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 200.0, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(PartOf200Triangles, Compiled, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PartOf200Triangles, Reduction, false)->Unit(benchmark::kMillisecond);

}  // namespace
