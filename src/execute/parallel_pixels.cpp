// RunPixelsInParallel: ordered chunks, the first failure in pixel order, a stop request polled by
// the calling thread.
#include "execute/parallel_pixels.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace quendix {
namespace {

// Small enough to spread a few thousand lit pixels over every worker, large enough that handing
// out chunks costs nothing beside the light details of each pixel.
constexpr int kChunkPixels = 32;

struct SharedPass {
  int count;
  const std::function<bool(int, int)>& pixel;
  std::atomic<int> nextChunk{0};
  std::atomic<int> limit;             // no pixel at or beyond it needs to run: a failure or the end
  std::atomic<bool> stop{false};
  std::vector<int> chunkDone;         // per chunk, the first pixel it did not run (written by its worker)
  std::vector<int> failedAt;          // per worker, its failing pixel or -1
  std::mutex mutex;
  std::condition_variable finished;
  int workersRunning = 0;

  SharedPass(int pixels, const std::function<bool(int, int)>& run, int workers)
      : count(pixels), pixel(run), limit(pixels), chunkDone((pixels + kChunkPixels - 1) / kChunkPixels, -1),
        failedAt(static_cast<std::size_t>(workers), -1) {}

  void LowerLimit(int p) {
    int current = limit.load();
    while (p < current && !limit.compare_exchange_weak(current, p)) {
    }
  }

  // Runs the pixels of one chunk; false when this worker stops (a failure or a stop request). How
  // far the chunk got is written once, at its end: workers on neighbouring chunks share no line
  // of memory while they run.
  bool RunChunk(int worker, int chunk) {
    const int begin = chunk * kChunkPixels;
    const int end = std::min(begin + kChunkPixels, count);
    int p = begin;
    bool going = true;
    for (; p < end; ++p) {
      if (stop.load(std::memory_order_relaxed) || p >= limit.load(std::memory_order_relaxed)) {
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
    std::lock_guard<std::mutex> lock(mutex);
    --workersRunning;
    finished.notify_all();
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

// Waits for the workers, passing a stop request on to them.
void AwaitWorkers(SharedPass& pass, const std::function<bool()>& stopRequested) {
  std::unique_lock<std::mutex> lock(pass.mutex);
  while (pass.workersRunning > 0) {
    pass.finished.wait_for(lock, std::chrono::milliseconds(1));
    if (pass.workersRunning == 0 || !stopRequested || pass.stop.load()) continue;
    lock.unlock();
    if (stopRequested()) pass.stop.store(true);
    lock.lock();
  }
}

}  // namespace

int DefaultWorkerCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

ParallelPixelsOutcome RunPixelsInParallel(int count, int workers, const std::function<bool(int, int)>& pixel,
                                          const std::function<bool()>& stopRequested) {
  ParallelPixelsOutcome outcome;
  try {
    SharedPass pass(count, pixel, workers);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int worker = 0; worker < workers; ++worker) {
      {
        std::lock_guard<std::mutex> lock(pass.mutex);
        ++pass.workersRunning;
      }
      try {
        threads.emplace_back([&pass, worker] { pass.Work(worker); });
      } catch (const std::system_error&) {  // the host gives no more threads: the others share the work
        std::lock_guard<std::mutex> lock(pass.mutex);
        --pass.workersRunning;
        break;
      }
    }
    if (threads.empty()) return outcome;
    AwaitWorkers(pass, stopRequested);
    for (std::thread& thread : threads) thread.join();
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
