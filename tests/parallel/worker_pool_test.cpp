// The pool of workers behind every parallel pass: passes one after another with other worker
// counts, after failed and stopped passes, from inside a pass and from two threads at once, and
// a job that never returns while one of its works still runs.
#include "parallel/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "parallel/parallel_pixels.h"

namespace quendix {
namespace {

// Every pixel of a pass that fails nowhere runs once, each worker index on one thread only.
void ExpectAWholePass(int count, int workers) {
  std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
  std::vector<std::thread::id> threadOf(static_cast<std::size_t>(workers));
  std::mutex mutex;
  bool sameThread = true;
  const ParallelPixelsOutcome outcome = RunPixelsInParallel(
      count, workers,
      [&](int worker, int p) {
        EXPECT_LT(worker, workers);
        {
          std::lock_guard<std::mutex> lock(mutex);
          std::thread::id& id = threadOf[static_cast<std::size_t>(worker)];
          if (id == std::thread::id{}) id = std::this_thread::get_id();
          sameThread = sameThread && id == std::this_thread::get_id();
        }
        return ++runs[static_cast<std::size_t>(p)] > 0;
      },
      [] { return false; });
  ASSERT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.processedEnd, count);
  EXPECT_EQ(outcome.failedPixel, -1);
  EXPECT_TRUE(sameThread) << workers << " workers";
  for (int p = 0; p < count; ++p) ASSERT_EQ(runs[static_cast<std::size_t>(p)].load(), 1) << p;
}

TEST(WorkerPoolTest, PassesWithOtherWorkerCountsOneAfterAnother) {
  const int counts[] = {8, 2, DefaultWorkerCount(), 1, 5, 64, 3};
  for (int round = 0; round < 3; ++round) {
    for (int workers : counts) ExpectAWholePass(3000, workers);
  }
  EXPECT_GE(WorkerPoolThreads(), 0);
  EXPECT_LT(WorkerPoolThreads(), DefaultWorkerCount());  // the calling thread is the last worker
}

TEST(WorkerPoolTest, ManyShortPassesInARow) {
  for (int pass = 0; pass < 500; ++pass) ExpectAWholePass(1 + pass % 97, 1 + pass % 9);
}

// A pass that failed, then one a stop request ended, leave nothing behind for the next passes.
TEST(WorkerPoolTest, APassAfterAFailedAndAStoppedPass) {
  for (int round = 0; round < 10; ++round) {
    const ParallelPixelsOutcome failed = RunPixelsInParallel(4000, 6, [](int, int p) { return p != 777; }, {});
    ASSERT_TRUE(failed.ran);
    EXPECT_EQ(failed.failedPixel, 777);
    // The calling thread asks for stops; the other workers' pixels take a moment each, so that
    // they cannot run the whole pass while the caller waits for the host to schedule it.
    std::atomic<int> ran{0};
    const ParallelPixelsOutcome stopped = RunPixelsInParallel(
        100000, 4,
        [&](int worker, int) {
          ++ran;
          if (worker != 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
          return true;
        },
        [&] { return ran.load() > 50; });
    ASSERT_TRUE(stopped.ran);
    EXPECT_LT(stopped.processedEnd, 100000);
    EXPECT_EQ(stopped.failedPixel, -1);
    ExpectAWholePass(2500, 6);
  }
}

// The caller returns only once no work of its job runs: a work that outlived it would write into
// memory the caller has given up.
TEST(WorkerPoolTest, NoWorkRunsOnceTheJobHasReturned) {
  for (int job = 0; job < 30; ++job) {
    std::atomic<int> inside{0};
    std::atomic<int> left{40};  // the queue: each work takes items until none is left
    const int workers = RunOnWorkerPool(
        DefaultWorkerCount(),
        [&](int) {
          ++inside;
          while (left.fetch_sub(1) > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
          std::this_thread::sleep_for(std::chrono::microseconds(300));
          --inside;
        },
        {});
    EXPECT_GE(workers, 1);
    EXPECT_EQ(inside.load(), 0);
    EXPECT_LE(left.load(), 0);
  }
}

// A pass started from a pixel of a pass runs on that thread alone, and so does the pass of a
// second thread while the pool serves the first.
TEST(WorkerPoolTest, PassesWithinAPassAndFromTwoThreadsAtOnce) {
  std::atomic<int> inner{0};
  const ParallelPixelsOutcome outer = RunPixelsInParallel(
      64, 4,
      [&](int, int) {
        std::set<std::thread::id> threads;
        std::mutex mutex;
        const ParallelPixelsOutcome nested = RunPixelsInParallel(
            100, 4,
            [&](int worker, int) {
              std::lock_guard<std::mutex> lock(mutex);
              threads.insert(std::this_thread::get_id());
              return worker == 0;
            },
            {});
        inner += nested.processedEnd;
        return nested.processedEnd == 100 && threads.size() == 1 && *threads.begin() == std::this_thread::get_id();
      },
      {});
  EXPECT_EQ(outer.processedEnd, 64);
  EXPECT_EQ(outer.failedPixel, -1);
  EXPECT_EQ(inner.load(), 6400);
  std::thread other([] {
    for (int pass = 0; pass < 50; ++pass) ExpectAWholePass(2000, 4);
  });
  for (int pass = 0; pass < 50; ++pass) ExpectAWholePass(2000, 5);
  other.join();
}

}  // namespace
}  // namespace quendix
