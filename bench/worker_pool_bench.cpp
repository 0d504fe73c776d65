// What a parallel pass costs beside its pixels: waking the parked workers of the pool and
// waiting for the last of them, for a job that does nothing and for a pass of empty pixels.
#include <benchmark/benchmark.h>

#include <atomic>

#include "parallel/parallel_pixels.h"
#include "parallel/worker_pool.h"

namespace {

using namespace quendix;

// A job whose workers only count themselves: the round trip of waking and waiting (a job is over
// once one work has returned and none runs, so not every worker need take part).
void WorkerPoolEmptyJob(benchmark::State& state) {
  const int workers = state.range(0) == 0 ? DefaultWorkerCount() : static_cast<int>(state.range(0));
  std::atomic<int> works{0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunOnWorkerPool(workers, [&works](int) { works.fetch_add(1, std::memory_order_relaxed); }, {}));
  }
  state.counters["workers"] = workers;
  if (works.load() < static_cast<long>(state.iterations())) state.SkipWithError("a job ran no work");
  state.counters["works per job"] = static_cast<double>(works.load()) / static_cast<double>(state.iterations());
}
BENCHMARK(WorkerPoolEmptyJob)->Arg(1)->Arg(4)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

// RunPixelsInParallel over the lit pixels of the reference sphere with nothing to do per pixel:
// the chunks handed out and the outcome made, beside the round trip.
void ParallelEmptyPixels(benchmark::State& state) {
  const int workers = state.range(0) == 0 ? DefaultWorkerCount() : static_cast<int>(state.range(0));
  for (auto _ : state) {
    const ParallelPixelsOutcome outcome = RunPixelsInParallel(4529, workers, [](int, int) { return true; }, [] { return false; });
    if (outcome.processedEnd != 4529) state.SkipWithError("the pixels did not all run");
  }
  state.counters["workers"] = workers;
}
BENCHMARK(ParallelEmptyPixels)->Arg(1)->Arg(4)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
