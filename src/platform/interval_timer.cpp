// The tick schedule on the steady clock; ticks are counted from the install time so that they do not drift.
#include "platform/interval_timer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/clock.h"

namespace quendix {

namespace {

struct TickSchedule {
  std::function<void()> handler;
  double period_us = 0;
  std::int64_t start_us = 0;
  std::int64_t ticksRun = 0;  // ticks run or dropped since the start
  std::uint64_t generation = 0;  // bumped by every install and removal
  bool inHandler = false;
};

TickSchedule& Schedule() {
  static TickSchedule schedule;
  return schedule;
}

std::int64_t DueTime(const TickSchedule& schedule, std::int64_t tick) {
  return schedule.start_us + static_cast<std::int64_t>(std::llround(schedule.period_us * static_cast<double>(tick)));
}

// Ticks whose time has come, counting from the first not yet run.
std::int64_t TicksDue(const TickSchedule& schedule, std::int64_t now_us) {
  if (now_us < DueTime(schedule, schedule.ticksRun + 1)) return 0;
  auto elapsed = static_cast<double>(now_us - schedule.start_us);
  auto due = static_cast<std::int64_t>(std::floor(elapsed / schedule.period_us));
  return std::max<std::int64_t>(1, due - schedule.ticksRun);
}

}  // namespace

double TickRateOfDivisor(std::uint32_t divisor) {
  constexpr double kTimerInputHz = 1193182.0;
  return kTimerInputHz / static_cast<double>(divisor == 0 ? 65536u : divisor);
}

void InstallTickHandler(double ticksPerSecond, std::function<void()> handler) {
  TickSchedule& schedule = Schedule();
  if (ticksPerSecond <= 0 || !handler) {
    RemoveTickHandler();
    return;
  }
  schedule.handler = std::move(handler);
  schedule.period_us = 1e6 / ticksPerSecond;
  schedule.start_us = MonotonicTimeUs();
  schedule.ticksRun = 0;
  ++schedule.generation;
}

void RemoveTickHandler() {
  TickSchedule& schedule = Schedule();
  schedule.handler = {};
  ++schedule.generation;
}

bool TickHandlerInstalled() { return static_cast<bool>(Schedule().handler); }

namespace {

// The ticks that are due, run; out of line, so that the check of every heartbeat without a
// handler costs no saved registers.
[[gnu::noinline]] int RunDueTicks(TickSchedule& schedule) {
  std::int64_t due = TicksDue(schedule, MonotonicTimeUs());
  if (due == 0) return 0;
  int run = static_cast<int>(std::min<std::int64_t>(due, kMaxTicksPerService));
  schedule.ticksRun += due;  // the backlog beyond the ones run is dropped
  std::uint64_t generation = schedule.generation;
  struct InHandler {
    bool& flag;
    explicit InHandler(bool& f) : flag(f) { flag = true; }
    ~InHandler() { flag = false; }
  };
  for (int i = 0; i < run; ++i) {
    std::function<void()> handler = schedule.handler;  // the handler may remove itself
    {
      InHandler guard(schedule.inHandler);
      handler();
    }
    if (schedule.generation != generation) return i + 1;
  }
  return run;
}

}  // namespace

int ServiceIntervalTimer() {
  TickSchedule& schedule = Schedule();
  if (!schedule.handler || schedule.inHandler) return 0;
  return RunDueTicks(schedule);
}

std::int64_t TimeUntilNextTickUs() {
  const TickSchedule& schedule = Schedule();
  if (!schedule.handler) return -1;
  return std::max<std::int64_t>(0, DueTime(schedule, schedule.ticksRun + 1) - MonotonicTimeUs());
}

}  // namespace quendix
