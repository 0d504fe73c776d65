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
  // Screen mask then cursor mask, top row first; the driver's default arrow until a program sets one.
  std::array<std::uint16_t, 32> pointerShape{
      0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
      0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
      0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
      0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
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
// Function 03h: the pointer position and the buttons held now (bit 0 left, bit 1 right).
void ReadMouseState(int& x, int& y, int& buttons);

// For front-ends: motion in mickeys and button transitions.
void AddMouseMotion(int dx, int dy);
void SetMouseButton(int button, bool down);

}  // namespace quendix
