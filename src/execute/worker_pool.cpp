// The program's pool of worker threads: a ticket per thread to wake exactly the workers a job
// wants, and a job the calling thread works on too and that ends once its own work has returned
// and no other runs, so that a thread the host schedules late never holds up the caller.
#include "execute/worker_pool.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "execute/parallel_pixels.h"

namespace quendix {
namespace {

// Set on the pool's threads and on a caller during its job: a job started from inside a job
// runs on its calling thread alone.
thread_local bool tInJob = false;

class WorkerPool {
 public:
  WorkerPool() : owner_(getpid()) {}
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  int Run(int workers, const std::function<void(int)>& work, const std::function<void()>& poll);
  int Threads() {
    std::lock_guard<std::mutex> lock(busy_);
    return static_cast<int>(seats_.size());
  }

 private:
  // A parked thread and its ticket: the number of the last job it was called to. The thread of
  // seats_[k] is worker k + 1.
  struct Seat {
    std::atomic<unsigned> ticket{0};
    std::thread thread;
  };

  void Grow(int wanted);
  void Serve(int worker, Seat& seat);
  void Take(int worker, unsigned job);
  void Await(const std::function<void()>& poll);

  const pid_t owner_;
  std::mutex busy_;  // held by the caller of the job running; guards seats_
  std::vector<std::unique_ptr<Seat>> seats_;
  std::atomic<bool> closing_{false};
  // The job, guarded by jobMutex_: its number, whether workers may still join, its work and how
  // many works of the pool's threads run.
  std::mutex jobMutex_;
  std::condition_variable over_;
  unsigned job_ = 0;
  bool open_ = false;
  const std::function<void(int)>* work_ = nullptr;
  int running_ = 0;
};

// Ends the threads of the process that made them. A copy of the process made by fork has none of
// them running, so there they are left as they are rather than waited for.
WorkerPool::~WorkerPool() {
  if (getpid() != owner_) {
    for (std::unique_ptr<Seat>& seat : seats_) seat->thread.detach();
    return;
  }
  closing_.store(true);
  for (std::unique_ptr<Seat>& seat : seats_) {
    seat->ticket.fetch_add(1);
    seat->ticket.notify_one();
  }
  for (std::unique_ptr<Seat>& seat : seats_) seat->thread.join();
}

// Adds threads up to `wanted`; stops at the first the host refuses (or memory for its seat).
void WorkerPool::Grow(int wanted) {
  while (static_cast<int>(seats_.size()) < wanted) {
    try {
      auto seat = std::make_unique<Seat>();
      const int worker = static_cast<int>(seats_.size()) + 1;  // 0 is the calling thread
      Seat& parked = *seat;
      seats_.reserve(seats_.size() + 1);  // so that push_back below cannot throw
      seat->thread = std::thread([this, worker, &parked] { Serve(worker, parked); });
      seats_.push_back(std::move(seat));
    } catch (const std::system_error&) {
      return;
    } catch (const std::bad_alloc&) {
      return;
    }
  }
}

// The life of one thread: parked until its ticket changes, then its part of that job.
void WorkerPool::Serve(int worker, Seat& seat) {
  tInJob = true;
  unsigned seen = 0;
  while (true) {
    seat.ticket.wait(seen);
    seen = seat.ticket.load();
    if (closing_.load()) return;
    Take(worker, seen);
  }
}

// Runs the work of job `job` when it is still the open job; the last work to end wakes the caller.
// (After the caller's own work no index is left to start, so the count can only fall to 0 once.)
void WorkerPool::Take(int worker, unsigned job) {
  const std::function<void(int)>* work = nullptr;
  {
    std::lock_guard<std::mutex> lock(jobMutex_);
    if (!open_ || job_ != job) return;
    work = work_;
    ++running_;
  }
  (*work)(worker);
  std::lock_guard<std::mutex> lock(jobMutex_);
  if (--running_ == 0) over_.notify_one();
}

// After the caller's own work: closes the job to threads not yet in it, then waits until none
// of those in it runs, polling meanwhile.
void WorkerPool::Await(const std::function<void()>& poll) {
  std::unique_lock<std::mutex> lock(jobMutex_);
  open_ = false;
  work_ = nullptr;
  const auto over = [this] { return running_ == 0; };
  while (!over_.wait_for(lock, std::chrono::milliseconds(1), over)) {
    if (!poll) continue;
    lock.unlock();
    poll();
    lock.lock();
  }
}

int WorkerPool::Run(int workers, const std::function<void(int)>& work, const std::function<void()>& poll) {
  if (workers <= 0) return 0;
  if (workers == 1 || tInJob) {
    work(0);
    return 1;
  }
  std::unique_lock<std::mutex> caller(busy_, std::try_to_lock);
  if (!caller.owns_lock() || getpid() != owner_) {
    work(0);  // alone: another thread's job runs, or the pool's threads are not in this process
    return 1;
  }
  tInJob = true;
  Grow(std::min(workers, DefaultWorkerCount()) - 1);
  const int count = std::min(workers, static_cast<int>(seats_.size()) + 1);
  unsigned job = 0;
  {
    std::lock_guard<std::mutex> lock(jobMutex_);
    job = ++job_;
    open_ = true;
    work_ = &work;
    running_ = 0;
  }
  for (int worker = 1; worker < count; ++worker) {
    Seat& seat = *seats_[static_cast<std::size_t>(worker - 1)];
    seat.ticket.store(job);
    seat.ticket.notify_one();
  }
  work(0);
  Await(poll);
  tInJob = false;
  return count;
}

WorkerPool& ThePool() {
  static WorkerPool pool;
  return pool;
}

}  // namespace

int RunOnWorkerPool(int workers, const std::function<void(int)>& work, const std::function<void()>& poll) {
  return ThePool().Run(workers, work, poll);
}

int WorkerPoolThreads() { return ThePool().Threads(); }

}  // namespace quendix
