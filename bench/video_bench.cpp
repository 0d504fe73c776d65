// Speed of the picture encoders and decoders over the full screen, against a plain 64000-byte copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/machine.h"
#include "video/frame_record.h"
#include "video/run_encoder.h"

namespace quendix {
namespace {

using Picture = std::vector<std::uint8_t>;

Picture OneColour() { return Picture(kGraphicsMemoryBytes, 37); }

// A smooth shaded disc (colours 16..31) on black, as a rendered object looks.
Picture ShadedDisc(int cx, int cy, int radius) {
  Picture picture(kGraphicsMemoryBytes, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const double distance = std::hypot(x - cx, y - cy);
      if (distance < radius) {
        picture[static_cast<std::size_t>(y * kScreenWidth + x)] =
            static_cast<std::uint8_t>(16 + static_cast<int>(15.0 * (1.0 - distance / radius)));
      }
    }
  }
  return picture;
}

Picture Noise() {
  std::mt19937 random(1);
  Picture picture(kGraphicsMemoryBytes);
  for (auto& pixel : picture) pixel = static_cast<std::uint8_t>(random());
  return picture;
}

Picture PictureOf(int kind) { return kind == 0 ? OneColour() : kind == 1 ? ShadedDisc(160, 100, 90) : Noise(); }

void ShowOnScreen(const Picture& picture) { std::memcpy(TheDisplay().graphics.data(), picture.data(), picture.size()); }

// Argument: 0 one colour, 1 shaded disc (a rendered frame), 2 noise (the worst case).
void BM_CompressRect(benchmark::State& state) {
  ShowOnScreen(PictureOf(static_cast<int>(state.range(0))));
  FrameRecord record;
  for (auto _ : state) {
    CompressRect(record, TheDisplay().graphics.data(), 0, 0, kScreenWidth, kScreenHeight);
    benchmark::DoNotOptimize(record.data.data());
  }
  state.counters["bytes"] = record.dataLength;
}
BENCHMARK(BM_CompressRect)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same rows through the byte-by-byte definition of the encoder, measured then encoded as
// CompressRect once did: the speed the word-wide encoder is compared with.
void BM_CompressRectByteByByte(benchmark::State& state) {
  const Picture picture = PictureOf(static_cast<int>(state.range(0)));
  std::vector<std::uint8_t> data;
  for (auto _ : state) {
    int size = 0;
    for (int row = 0; row < kScreenHeight; ++row) size += 2 + MeasureRunsReference(picture.data() + row * kScreenWidth, kScreenWidth);
    data.resize(static_cast<std::size_t>(size));
    std::uint8_t* out = data.data();
    for (int row = 0; row < kScreenHeight; ++row) {
      const int length = EncodeRunsReference(out + 2, picture.data() + row * kScreenWidth, kScreenWidth);
      out[0] = static_cast<std::uint8_t>(length & 0xFF);
      out[1] = static_cast<std::uint8_t>(length >> 8);
      out += 2 + length;
    }
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_CompressRectByteByByte)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ShowFrameRecord(benchmark::State& state) {
  ShowOnScreen(PictureOf(static_cast<int>(state.range(0))));
  FrameRecord record;
  CompressRect(record, TheDisplay().graphics.data(), 0, 0, kScreenWidth, kScreenHeight);
  for (auto _ : state) {
    ShowFrameRecord(record, TheDisplay().graphics.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = record.dataLength;
}
BENCHMARK(BM_ShowFrameRecord)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A small object moving 3 pixels over a black screen: the rows of one delta frame.
void BM_EncodeDeltaFrame(benchmark::State& state) {
  const Picture previous = ShadedDisc(100, 80, 15);
  const Picture next = ShadedDisc(103, 80, 15);
  std::vector<std::uint8_t> output(static_cast<std::size_t>(kScreenHeight) * (kMaxDeltaRowBytes + 2));
  int total = 0;
  for (auto _ : state) {
    total = 0;
    for (int row = 0; row < kScreenHeight; ++row) {
      const std::size_t offset = static_cast<std::size_t>(row * kScreenWidth);
      total += 2 + EncodeDeltaRow(output.data() + total + 2, next.data() + offset, previous.data() + offset);
    }
    benchmark::DoNotOptimize(output.data());
  }
  state.counters["bytes"] = total;
}
BENCHMARK(BM_EncodeDeltaFrame)->Unit(benchmark::kMicrosecond);

void BM_Memcpy64000(benchmark::State& state) {
  const Picture source = Noise();
  Picture target(kGraphicsMemoryBytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(source.size());
}
BENCHMARK(BM_Memcpy64000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quendix
