// Clocks: local date and time, processor time, and a monotonic time source for timed playback.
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
// Processor time of the program in milliseconds, as the C library's clock() gave it.
std::int64_t ProcessorTimeMs();
// A steady time in microseconds; stands in for the sped-up interval timer of playback.
std::int64_t MonotonicTimeUs();
// Milliseconds until the local clock shows its next second (1..1000).
int MillisecondsToNextSecond();
// Sleeps without spinning.
void SleepMs(int delay_ms);

// Tests fix the clocks: an empty function gives the real clock back.
void OverrideLocalDateTime(std::function<LocalDateTime()> source);
void OverrideProcessorTime(std::function<std::int64_t()> source);
void OverrideMonotonicTime(std::function<std::int64_t()> source);
// The wall clock's milliseconds since the epoch, which MillisecondsToNextSecond reads.
void OverrideWallClockMs(std::function<std::int64_t()> source);

}  // namespace quendix
