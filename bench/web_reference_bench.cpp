// The native side of bench/vs-native-web.sh: GLOSSY and SCENE rendered as quendix-batch render
// --threads 1 renders them (camera, action and light passes on one thread, nothing presented,
// no PNG), the work the web page times with its own clock.
#include <benchmark/benchmark.h>

#include <array>

#include "core/configuration_files.h"
#include "core/system_config.h"
#include "documents/object_file.h"
#include "interpreter/execute_state.h"
#include "interpreter/object_render.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace {

using namespace quendix;

// Argument: the sample (0 GLOSSY, 1 SCENE).
void BM_SampleOnOneThread(benchmark::State& state) {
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
  TheExecuteState().lightWorkers = 1;
  std::array<std::uint8_t, 64000> picture{};
  for (auto _ : state) {
    if (!RenderObjectPasses(document, config, picture.data())) state.SkipWithError("the render stopped");
  }
  ResetExecuteState();
}
BENCHMARK(BM_SampleOnOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
