// The playback time source: a tick handler at a set rate, run between polls of the single-threaded program.
#pragma once

#include <cstdint>
#include <functional>

namespace quendix {

// The tick rate the PC's interval timer gave with this channel 0 divisor (0 means 65536).
double TickRateOfDivisor(std::uint32_t divisor);

// Installs handler to run ticksPerSecond times a second, replacing any handler installed before;
// the first tick is due one period from now. This takes the place of the sped-up interval timer
// and its timer-tick interrupt handler. A rate of 0 or less removes the handler.
void InstallTickHandler(double ticksPerSecond, std::function<void()> handler);
// Removes the handler; no tick runs after this returns.
void RemoveTickHandler();
bool TickHandlerInstalled();

// Runs the handler once for every tick that is due (at most kMaxTicksPerService in one call; a
// longer backlog is dropped, as interrupts were lost while the machine was busy). Called from the
// front-end pump, so every KeyWaiting() and every wait step services the timer. Calls made from
// inside the handler return 0. Returns the number of ticks run.
int ServiceIntervalTimer();
constexpr int kMaxTicksPerService = 4;

// Microseconds until the next tick is due (0 when one is due now), or -1 without a handler:
// a front-end that sleeps while waiting keeps its sleep below this.
std::int64_t TimeUntilNextTickUs();

}  // namespace quendix
