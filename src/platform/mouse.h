// The mouse driver (interrupt 33h): presence, motion counters, button press counts, pointer.
#pragma once

#include <array>
#include <cstdint>

namespace quendix {

struct MouseDriver {
  bool hardwarePresent = false;       // set by a front-end that can deliver mouse input
  int motionX = 0, motionY = 0;       // mickeys since the last ReadMouseMotion
  std::array<int, 2> pressCounts{};   // presses since the last query, per button (0 left, 1 right)
  std::array<bool, 2> buttonDown{};
  int x = 0, y = 0;                   // pointer position, within the ranges
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
  int mickeysPerEightX = 8, mickeysPerEightY = 16;
  int hotSpotX = 0, hotSpotY = 0;
  std::array<std::uint16_t, 32> pointerShape{};  // screen mask then cursor mask
  int hideCount = 1;                              // shown while 0
};

MouseDriver& TheMouse();

// Function 0: resets the driver; returns its status, nonzero (FFFFh) when a mouse is there.
int ResetMouseDriver();
// Function 0Bh: motion since the last read, then the counters start again from 0.
void ReadMouseMotion(int& dx, int& dy);
// Function 05h: presses of the button since the last query; the count starts again from 0.
int ReadButtonPresses(int button);
// Functions 01h, 02h: show and hide (the driver counts hides).
void ShowMousePointer();
void HideMousePointer();
// Functions 04h, 07h, 08h, 0Fh, 09h.
void SetMousePosition(int x, int y);
void SetMouseRanges(int minX, int maxX, int minY, int maxY);
void SetMickeyRatio(int perEightX, int perEightY);
void SetPointerShape(int hotSpotX, int hotSpotY, const std::uint16_t masks[32]);
bool MousePointerVisible();

// For front-ends: motion in mickeys and button transitions.
void AddMouseMotion(int dx, int dy);
void SetMouseButton(int button, bool down);

}  // namespace quendix
