// Clocks: local date and time, the elapsed time of operations, and a monotonic time source for
// timed playback.
#pragma once

#include <cstdint>
#include <functional>

namespace quendix {

struct LocalDateTime {
  int year = 0, month = 1, day = 1;      // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;  // 24-hour clock
  int weekDay = 0;                       // 0 Sunday .. 6 Saturday
};

LocalDateTime CurrentLocalDateTime();
// A steady time in milliseconds, by which the processing time of an operation is measured: the
// time that passed, not the processor time summed over the threads that lit the pixels.
std::int64_t ElapsedTimeMs();
// A steady time in microseconds; stands in for the sped-up interval timer of playback.
std::int64_t MonotonicTimeUs();
// Milliseconds until the local clock shows its next second (1..1000).
int MillisecondsToNextSecond();
// Sleeps without spinning.
void SleepMs(int delay_ms);

// Tests fix the clocks: an empty function gives the real clock back.
void OverrideLocalDateTime(std::function<LocalDateTime()> source);
void OverrideElapsedTime(std::function<std::int64_t()> source);
void OverrideMonotonicTime(std::function<std::int64_t()> source);
// The wall clock's milliseconds since the epoch, which MillisecondsToNextSecond reads.
void OverrideWallClockMs(std::function<std::int64_t()> source);

}  // namespace quendix
