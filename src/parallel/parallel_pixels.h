// Pixels run on the threads of the worker pool in chunks handed out in pixel order, with the outcome a run in
// pixel order would have: the first failing pixel, and a clean prefix of pixels that ran.
#pragma once

#include <functional>

namespace quendix {

struct ParallelPixelsOutcome {
  bool ran = false;        // false: no memory for the pass; nothing ran
  int processedEnd = 0;    // every pixel below it ran; the results of pixels from it on count for nothing
  int failedPixel = -1;    // the first pixel in order whose run failed (then processedEnd equals it)
  int failedWorker = -1;   // the worker that ran it
};

// Runs pixel(worker, p) for p = 0 .. count - 1 on the calling thread (worker 0) and up to
// `workers` - 1 threads of the pool (fewer beyond the processors or the threads the host gives);
// pixel returns false when the run of p failed. Chunks of pixels are handed out in increasing
// order, so when a pixel fails every pixel before it runs to its end and the pass stops there.
// The calling thread asks stopRequested() (when it is given) before each pixel it runs, and
// about once a millisecond while it waits for the others; once it says true, each worker stops
// after its current pixel, and processedEnd tells how far the pixels ran without a gap. pixel
// must touch nothing that another worker's pixels touch.
ParallelPixelsOutcome RunPixelsInParallel(int count, int workers, const std::function<bool(int, int)>& pixel,
                                          const std::function<bool()>& stopRequested);

// The number of workers to use when the setting is 0: one for each processor the host has.
int DefaultWorkerCount();

}  // namespace quendix
