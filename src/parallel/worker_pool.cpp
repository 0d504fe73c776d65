// The program's pool of worker threads, made once and parked between jobs.
// A ticket per thread wakes exactly the workers a job wants (each woken worker wakes two more);
// the calling thread works on its job too, and the job ends once the caller's work has returned
// and no other runs, so that a thread the host schedules late never holds up the caller.
#include "parallel/worker_pool.h"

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

#include "parallel/parallel_pixels.h"

namespace quendix {
namespace {

// Set on the pool's threads and on a caller during its job: a job started from inside a job
// runs on its calling thread alone.
thread_local bool tInJob = false;

// A ticket: the number of a job (24 bits, never 0) and how many of the pool's threads it wants.
constexpr unsigned kTicketCountBits = 8;
constexpr int kMostPoolThreads = (1 << kTicketCountBits) - 1;
constexpr unsigned kJobMask = (1u << (32 - kTicketCountBits)) - 1;

unsigned JobOf(unsigned ticket) { return ticket >> kTicketCountBits; }
int ThreadsOf(unsigned ticket) { return static_cast<int>(ticket & kMostPoolThreads); }
// Whether job a came after job b (numbers wrap around).
bool Later(unsigned a, unsigned b) {
  const unsigned ahead = (a - b) & kJobMask;
  return ahead != 0 && ahead < kJobMask / 2;
}

class WorkerPool {
 public:
  WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  int Run(int workers, const std::function<void(int)>& work, const std::function<void()>& poll);
  int Threads() {
    std::lock_guard<std::mutex> lock(busy_);
    return made_;
  }

 private:
  // A parked thread and its ticket: the last job it was called to. The thread of seats_[k] is
  // worker k + 1.
  struct Seat {
    std::atomic<unsigned> ticket{0};
    std::thread thread;
  };

  void Grow(int wanted);
  void Serve(int worker, Seat& seat);
  void WakeHelpers(int worker, unsigned ticket);
  void Take(int worker, unsigned job);
  void Await(const std::function<void()>& poll);

  const pid_t owner_;
  std::mutex busy_;  // held by the caller of the job running; guards made_
  // Room for every thread the pool may make, fixed at the start: a thread that wakes others
  // reads its seats while a later job's caller adds threads.
  std::unique_ptr<Seat[]> seats_;
  int room_ = 0;
  int made_ = 0;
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

WorkerPool::WorkerPool() : owner_(getpid()) {
  const int wanted = std::min(DefaultWorkerCount() - 1, kMostPoolThreads);
  if (wanted <= 0) return;
  seats_.reset(new (std::nothrow) Seat[static_cast<std::size_t>(wanted)]);
  if (seats_) room_ = wanted;
}

// Ends the threads of the process that made them. A copy of the process made by fork has none of
// them running, so there they are left as they are rather than waited for.
WorkerPool::~WorkerPool() {
  if (getpid() != owner_) {
    for (int k = 0; k < made_; ++k) seats_[static_cast<std::size_t>(k)].thread.detach();
    return;
  }
  closing_.store(true);
  for (int k = 0; k < made_; ++k) {
    Seat& seat = seats_[static_cast<std::size_t>(k)];
    seat.ticket.fetch_add(1u << kTicketCountBits);
    seat.ticket.notify_one();
  }
  for (int k = 0; k < made_; ++k) seats_[static_cast<std::size_t>(k)].thread.join();
}

// Adds threads up to `wanted` (at most the room); stops at the first the host refuses.
void WorkerPool::Grow(int wanted) {
  for (; made_ < std::min(wanted, room_); ++made_) {
    Seat& seat = seats_[static_cast<std::size_t>(made_)];
    const int worker = made_ + 1;  // 0 is the calling thread
    try {
      seat.thread = std::thread([this, worker, &seat] { Serve(worker, seat); });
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
    WakeHelpers(worker, seen);
    Take(worker, JobOf(seen));
  }
}

// Wakes workers 2w + 1 and 2w + 2 of the ticket's job: the wakes spread over the workers as a
// tree instead of costing the calling thread one system call each. A ticket only moves on to a
// later job, so a thread that wakes late cannot call another back to an earlier one.
void WorkerPool::WakeHelpers(int worker, unsigned ticket) {
  const int threads = ThreadsOf(ticket);
  for (int helper = 2 * worker + 1; helper <= std::min(2 * worker + 2, threads); ++helper) {
    Seat& seat = seats_[static_cast<std::size_t>(helper - 1)];
    unsigned current = seat.ticket.load();
    while (Later(JobOf(ticket), JobOf(current)) && !seat.ticket.compare_exchange_weak(current, ticket)) {
    }
    seat.ticket.notify_one();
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
  Grow(workers - 1);
  const int threads = std::min(workers - 1, made_);
  unsigned ticket = 0;
  {
    std::lock_guard<std::mutex> lock(jobMutex_);
    job_ = (job_ + 1) & kJobMask;
    if (job_ == 0) job_ = 1;
    ticket = (job_ << kTicketCountBits) | static_cast<unsigned>(threads);
    open_ = true;
    work_ = &work;
    running_ = 0;
  }
  WakeHelpers(0, ticket);
  work(0);
  Await(poll);
  tInJob = false;
  return threads + 1;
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
