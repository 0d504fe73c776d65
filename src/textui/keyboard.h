// Keys, the mouse turned into keys, and the clock drawn in the title bar while a key is awaited.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "textui/key_codes.h"

namespace quendix {

struct KeyboardState {
  std::int16_t mousePresent = 0;  // the driver's reset status, 0 when the setting is not "Y"
};
KeyboardState& TheKeyboardState();

// Waits with the clock, then reads one key: extended keys as their scan code, the mouse
// pseudo-keys as Up, Left, Right, Down, Enter. Every further waiting key is thrown away.
int ReadKey();
// Reads and drops every key waiting (and a pushed code).
void DiscardWaitingKeys();

// Draws the clock and polls the mouse until a key waits or Ctrl changes, asleep between input
// and the next second of the clock. Returns 1 when Ctrl went down, 2 when it went up, 3 when it
// stayed down (with a key), 0 otherwise.
int WaitWithClock();
// "hh:mm:ss am Www dd Mmm yyyy", leading zeros of hour and day as blanks.
std::string FormatClock(const LocalDateTime& time);
// The clock at column 51, row 2, attribute 03h.
void DrawClock();

// Resets the mouse driver when the setting begins with "Y"; returns the mouse-present flag.
int ResetMouse(std::string_view mouseSetting);
// Adds the motion since the last read to the totals; pushes one arrow or button pseudo-key.
void PollMouse(int& totalX, int& totalY);

}  // namespace quendix
