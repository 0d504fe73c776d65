// The geometry's inner paths: FillGaps over a whole screen, a screen-filling pair of triangles,
// and one point carried through a six-entry position list.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "render/gap_fill.h"
#include "render/position_list.h"
#include "render/rasteriser.h"
#include "render/render_context.h"
#include "platform/machine.h"

namespace {

using namespace quendix;

// The scales of the default lens (0.6 radians, aspect 0.8).
CameraView DefaultView() {
  CameraView view;
  view.hs = 517.2424f;
  view.vs = 413.7939f;
  return view;
}

// A picture whose every other column is drawn: 32000 one-pixel holes for the first pass.
void FillGapsOverAFullScreen(benchmark::State& state) {
  std::array<std::uint8_t, kRenderPixels> pattern{};
  for (int o = 0; o < kRenderPixels; o += 2) pattern[o] = 17;
  std::array<std::uint8_t, kRenderPixels> picture{};
  auto buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
  ClearRenderBuffers(*buffers);
  buffers->picture = picture.data();
  for (auto _ : state) {
    state.PauseTiming();
    picture = pattern;
    state.ResumeTiming();
    benchmark::DoNotOptimize(FillGaps(*buffers));
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRenderPixels,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(FillGapsOverAFullScreen)->Unit(benchmark::kMicrosecond);

// Two triangles that cover the whole screen at depth 10, drawn again and again (ties overwrite).
void FillTriangleScreenFillingPair(benchmark::State& state) {
  std::array<std::uint8_t, kRenderPixels> picture{};
  auto buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
  ClearRenderBuffers(*buffers);
  buffers->picture = picture.data();
  const RenderParams params = MakeRenderParams(DefaultView(), 0.0f);
  const Point3 a{-3.5f, -2.6f, 10}, b{3.5f, -2.6f, 10}, c{3.5f, 2.6f, 10}, d{-3.5f, 2.6f, 10};
  for (auto _ : state) {
    FillTriangle(a, b, c, *buffers, params, {33, 1});
    FillTriangle(a, c, d, *buffers, params, {33, 1});
    benchmark::ClobberMemory();
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRenderPixels,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(FillTriangleScreenFillingPair)->Unit(benchmark::kMicrosecond);

// A placement of three shifts and three turns, as POSITION and three ROTATEs write it.
void TransformPointThroughSixEntries(benchmark::State& state) {
  PositionList own;
  AppendPosition(own, {1.5f, -2.0f, 30.0f});
  AppendRotation(own, 0, 0.3f);
  AppendRotation(own, 1, -1.1f);
  AppendRotation(own, 2, 0.7f);
  const PositionList none;
  Point3 sample{0.25f, 0.5f, 0.75f};
  for (auto _ : state) {
    Point3 p = sample;
    TransformPoint(p, own, none, none);
    benchmark::DoNotOptimize(p);
    sample.x += 1e-6f;
  }
}
BENCHMARK(TransformPointThroughSixEntries);

}  // namespace
