// Speed of the frame script picture operations over the full screen: smoothing and moving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "frames/frame_engine.h"
#include "platform/machine.h"

namespace quendix {
namespace {

using Picture = std::vector<std::uint8_t>;

// Shaded discs in several colour groups over a dark background with a little noise: pixels
// that the smoothing both changes and leaves.
Picture ShadedScene() {
  Picture picture(kGraphicsMemoryBytes, 0);
  std::mt19937 random(3);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int group = 1 + (x / 80);
      const double distance = std::hypot((x % 80) - 40, y - 100);
      int shade = distance < 38 ? static_cast<int>(15.0 * (1.0 - distance / 38)) : 0;
      if (shade > 0 && random() % 8 == 0) shade = std::max(1, shade - 1);
      picture[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(shade > 0 ? 16 * group + shade : 0);
    }
  }
  return picture;
}

void Show(const Picture& picture) { std::copy(picture.begin(), picture.end(), TheDisplay().graphics.begin()); }

void BM_FilterPicture(benchmark::State& state) {
  const Picture scene = ShadedScene();
  const int group = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Show(scene);
    state.ResumeTiming();
    FilterPicture(TheDisplay().graphics.data(), group);
    benchmark::DoNotOptimize(TheDisplay().graphics.data());
  }
  state.SetItemsProcessed(state.iterations() * kGraphicsMemoryBytes);
}
BENCHMARK(BM_FilterPicture)->Arg(-1)->Arg(2);

void BM_MovePicture(benchmark::State& state) {
  Show(ShadedScene());
  const int displacement = static_cast<int>(state.range(0));
  for (auto _ : state) {
    MovePicture(TheDisplay().graphics.data(), displacement);
    MovePicture(TheDisplay().graphics.data(), -displacement);
    benchmark::DoNotOptimize(TheDisplay().graphics.data());
  }
  state.SetItemsProcessed(state.iterations() * 2 * kGraphicsMemoryBytes);
}
BENCHMARK(BM_MovePicture)->Arg(1)->Arg(-320)->Arg(32000);

}  // namespace
}  // namespace quendix
