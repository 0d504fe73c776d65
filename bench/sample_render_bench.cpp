// The whole render of the GLOSSY and SCENE samples as quendix-batch render does it, without the
// PNG: camera, action and light passes, the light on one thread or on every processor. The one
// thread figure is also the native side of bench/vs-native-web.sh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "core/system_config.h"
#include "documents/object_file.h"
#include "interpreter/execute_state.h"
#include "interpreter/object_render.h"
#include "shipped_sample.h"

namespace {

using namespace quendix;

// Arguments: the sample (0 GLOSSY, 1 SCENE) and the light workers (1, or 0 for every processor).
void WholeSampleRender(benchmark::State& state) {
  SystemConfig config;
  ObjectDocument document;
  if (!LoadShippedSample(state.range(0), config, document)) {
    state.SkipWithError("the sample cannot be read");
    return;
  }
  TheExecuteState().lightWorkers = static_cast<int>(state.range(1));
  std::array<std::uint8_t, 64000> picture{};
  for (auto _ : state) {
    if (!RenderObjectPasses(document, config, picture.data())) state.SkipWithError("the render stopped");
  }
  ResetExecuteState();
}
BENCHMARK(WholeSampleRender)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"sample", "workers"})->Unit(benchmark::kMillisecond);

}  // namespace
