// Threads made once, on first need, and parked between jobs: the workers of every parallel pass.
#pragma once

#include <functional>

namespace quendix {

// Runs a job on the calling thread and up to `workers` - 1 threads of the program's pool (at most
// one per processor, and only the threads the host gave): work(worker) with worker 0 .. n - 1,
// each index on one thread, 0 on the calling thread. The work is a queue the workers drain
// together: work must return only once nothing is left to start. So the job is over when the
// calling thread's work has returned and no other runs; a thread woken too late to take part
// leaves the job alone. Meanwhile the calling thread calls poll (when it is given) about once a
// millisecond. Returns n, the indices handed out (1 when the pool has no thread to give); 0 when
// workers is below 1.
int RunOnWorkerPool(int workers, const std::function<void(int)>& work, const std::function<void()>& poll);

// The threads the pool has made so far (they stay until the program ends).
int WorkerPoolThreads();

}  // namespace quendix
