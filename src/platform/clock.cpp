// The host clocks behind the PC's, with hooks that tests use to fix them.
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

namespace quendix {

namespace {

// The static is built on the first call, and the reference lets the setter below assign to it.
// While it holds no function, the host clock is used.
std::function<LocalDateTime()>& DateTimeOverride() {
  static std::function<LocalDateTime()> source;
  return source;
}

std::function<std::int64_t()>& ElapsedTimeOverride() {
  static std::function<std::int64_t()> source;
  return source;
}

std::function<std::int64_t()>& MonotonicTimeOverride() {
  static std::function<std::int64_t()> source;
  return source;
}

std::function<std::int64_t()>& WallClockOverride() {
  static std::function<std::int64_t()> source;
  return source;
}

std::int64_t WallClockMs() {
  // The first pair of parentheses fetches the stored function, the second calls it.
  if (WallClockOverride()) return WallClockOverride()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalDateTime CurrentLocalDateTime() {
  if (DateTimeOverride()) return DateTimeOverride()();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0, so 95 and 0 become 1995 and 1. The
  // weekday stays as it is, with 0 for Sunday.
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .weekDay = local.tm_wday};
}

std::int64_t ElapsedTimeMs() {
  if (ElapsedTimeOverride()) return ElapsedTimeOverride()();
  using namespace std::chrono;
  // The steady clock never runs backwards, but its starting point is arbitrary, so only
  // differences between two readings mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t MonotonicTimeUs() {
  // This has its own hook: fixing the millisecond clock leaves this one running.
  if (MonotonicTimeOverride()) return MonotonicTimeOverride()();
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Time zones differ from UTC by whole minutes, so the local second turns with the UTC one.
int MillisecondsToNextSecond() {
  const std::int64_t now_ms = WallClockMs();
  // The remainder of a negative time is negative, so adding 1000 and reducing again brings it into
  // 0 to 999. A time of 12345 gives 655, -1 gives 1, and an exact second gives 1000, never 0.
  return static_cast<int>(1000 - ((now_ms % 1000) + 1000) % 1000);
}

// No hook applies here: the thread really sleeps even when the clocks are fixed.
void SleepMs(int delay_ms) { std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms)); }

// Passing an empty function brings the host clock back; the same holds for the three setters
// below.
void OverrideLocalDateTime(std::function<LocalDateTime()> source) { DateTimeOverride() = std::move(source); }

void OverrideElapsedTime(std::function<std::int64_t()> source) { ElapsedTimeOverride() = std::move(source); }

void OverrideMonotonicTime(std::function<std::int64_t()> source) { MonotonicTimeOverride() = std::move(source); }

void OverrideWallClockMs(std::function<std::int64_t()> source) { WallClockOverride() = std::move(source); }

}  // namespace quendix
