// RunPixelsInParallel: ordered chunks on the workers of the pool, the first failure in pixel
// order, a stop request polled by the calling thread.
#include "parallel/parallel_pixels.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>
#include <vector>

#include "parallel/worker_pool.h"

namespace quendix {
namespace {

// Small enough to spread a few thousand lit pixels over every worker, large enough that handing
// out chunks costs nothing beside the light details of each pixel.
constexpr int kChunkPixels = 32;

struct SharedPass {
  int count;
  const std::function<bool(int, int)>& pixel;
  const std::function<bool()>& stopRequested;
  std::atomic<int> nextChunk{0};
  std::atomic<int> limit;             // no pixel at or beyond it needs to run: a failure or the end
  std::atomic<bool> stop{false};
  std::vector<int> chunkDone;         // per chunk, the first pixel it did not run (written by its worker)
  std::vector<int> failedAt;          // per worker, its failing pixel or -1

  SharedPass(int pixels, const std::function<bool(int, int)>& run, const std::function<bool()>& stopAsked, int workers)
      : count(pixels), pixel(run), stopRequested(stopAsked), limit(pixels), chunkDone((pixels + kChunkPixels - 1) / kChunkPixels, -1),
        failedAt(static_cast<std::size_t>(workers), -1) {}

  void LowerLimit(int p) {
    int current = limit.load();
    while (p < current && !limit.compare_exchange_weak(current, p)) {
    }
  }

  // Asks for a stop request unless one has been seen; true when there is one.
  bool StopAsked() {
    if (!stop.load(std::memory_order_relaxed) && stopRequested && stopRequested()) stop.store(true);
    return stop.load(std::memory_order_relaxed);
  }

  // Runs the pixels of one chunk; false when this worker stops (a failure or a stop request; the
  // calling thread, worker 0, asks for one before each of its pixels). How
  // far the chunk got is written once, at its end: workers on neighbouring chunks share no line
  // of memory while they run.
  bool RunChunk(int worker, int chunk) {
    const int begin = chunk * kChunkPixels;
    const int end = std::min(begin + kChunkPixels, count);
    int p = begin;
    bool going = true;
    for (; p < end; ++p) {
      const bool stopped = worker == 0 ? StopAsked() : stop.load(std::memory_order_relaxed);
      if (stopped || p >= limit.load(std::memory_order_relaxed)) {
        going = false;
        break;
      }
      if (!pixel(worker, p)) {
        failedAt[static_cast<std::size_t>(worker)] = p;
        LowerLimit(p);
        going = false;
        break;
      }
    }
    chunkDone[static_cast<std::size_t>(chunk)] = p;
    return going;
  }

  void Work(int worker) {
    while (true) {
      const int chunk = nextChunk.fetch_add(1);
      if (chunk * kChunkPixels >= std::min(count, limit.load())) break;
      if (!RunChunk(worker, chunk)) break;
    }
  }

  // The first pixel that did not run, after every worker has ended.
  int ProcessedEnd() const {
    for (std::size_t chunk = 0; chunk < chunkDone.size(); ++chunk) {
      const int begin = static_cast<int>(chunk) * kChunkPixels;
      const int end = std::min(begin + kChunkPixels, count);
      const int done = chunkDone[chunk] < 0 ? begin : chunkDone[chunk];
      if (done < end) return done;
    }
    return count;
  }
};

}  // namespace

// A build for a host without threads (the web edition) defines QUENDIX_ONE_THREAD: then every
// pass runs on the calling thread alone and the pool never makes a thread.
int DefaultWorkerCount() {
#ifdef QUENDIX_ONE_THREAD
  return 1;
#else
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
}

ParallelPixelsOutcome RunPixelsInParallel(int count, int workers, const std::function<bool(int, int)>& pixel,
                                          const std::function<bool()>& stopRequested) {
  ParallelPixelsOutcome outcome;
  try {
    SharedPass pass(count, pixel, stopRequested, workers);
    const std::function<void(int)> work = [&pass](int worker) { pass.Work(worker); };
    std::function<void()> poll;
    if (stopRequested) poll = [&pass] { pass.StopAsked(); };
    if (RunOnWorkerPool(workers, work, poll) == 0) return outcome;
    outcome.ran = true;
    outcome.processedEnd = pass.ProcessedEnd();
    for (int worker = 0; worker < workers; ++worker) {
      const int failed = pass.failedAt[static_cast<std::size_t>(worker)];
      if (failed < 0 || failed > outcome.processedEnd) continue;  // beyond a gap a stop request left
      if (outcome.failedPixel < 0 || failed < outcome.failedPixel) {
        outcome.failedPixel = failed;
        outcome.failedWorker = worker;
      }
    }
    if (outcome.failedPixel >= 0) outcome.processedEnd = outcome.failedPixel;
  } catch (const std::bad_alloc&) {
    return ParallelPixelsOutcome{};
  }
  return outcome;
}

}  // namespace quendix
