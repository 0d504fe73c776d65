// The whole render of the GLOSSY and SCENE samples as quendix-batch render does it, without the
// PNG: camera, action and light passes, the light on one thread or on every processor. The one
// thread figure is also the native side of bench/vs-native-web.sh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "core/configuration_files.h"
#include "core/system_config.h"
#include "documents/object_file.h"
#include "interpreter/execute_state.h"
#include "interpreter/object_render.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace {

using namespace quendix;

// Arguments: the sample (0 GLOSSY, 1 SCENE) and the light workers (1, or 0 for every processor).
void WholeSampleRender(benchmark::State& state) {
  static const char* const kSamples[] = {"C:\\WORK\\GLOSSY.WBJ", "C:\\WORK\\SCENE.WBJ"};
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
  TheExecuteState().lightWorkers = static_cast<int>(state.range(1));
  std::array<std::uint8_t, 64000> picture{};
  for (auto _ : state) {
    if (!RenderObjectPasses(document, config, picture.data())) state.SkipWithError("the render stopped");
  }
  ResetExecuteState();
}
BENCHMARK(WholeSampleRender)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"sample", "workers"})->Unit(benchmark::kMillisecond);

}  // namespace
