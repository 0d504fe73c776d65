// The mouse driver's counters; the position follows the motion through the mickey ratio.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/frontend.h"

namespace quendix {

// Keeps one mouse record for the whole program, created on first use, which every function here
// reads or changes. Front-ends feed it through AddMouseMotion and SetMouseButton; the program
// takes motion and presses out, and each such read clears what it returns. The functions that read
// input call PumpFrontend before they look at the record.
MouseDriver& TheMouse() {
  static MouseDriver mouse;
  return mouse;
}

int ResetMouseDriver() {
  MouseDriver& mouse = TheMouse();
  bool present = mouse.hardwarePresent;
  mouse = MouseDriver{};
  // Presence must outlive the reset, since a fresh record says there is no mouse.
  mouse.hardwarePresent = present;
  // With the default ranges this centres the pointer at (320, 100).
  mouse.x = (mouse.minX + mouse.maxX + 1) / 2;
  mouse.y = (mouse.minY + mouse.maxY + 1) / 2;
  return present ? 0xFFFF : 0;
}

void ReadMouseMotion(int& dx, int& dy) {
  PumpFrontend();
  MouseDriver& mouse = TheMouse();
  dx = mouse.motionX;
  dy = mouse.motionY;
  mouse.motionX = mouse.motionY = 0;
}

int ReadButtonPresses(int button) {
  PumpFrontend();
  MouseDriver& mouse = TheMouse();
  int& count = mouse.pressCounts[button & 1];
  int presses = count;
  count = 0;
  return presses;
}

void ReadMouseState(int& x, int& y, int& buttons) {
  PumpFrontend();
  const MouseDriver& mouse = TheMouse();
  x = mouse.x;
  y = mouse.y;
  buttons = (mouse.buttonDown[0] ? 1 : 0) | (mouse.buttonDown[1] ? 2 : 0);
}

void ShowMousePointer() {
  MouseDriver& mouse = TheMouse();
  // Stopping at 0 keeps surplus shows from cancelling a later hide.
  if (mouse.hideCount > 0) --mouse.hideCount;
}

void HideMousePointer() { ++TheMouse().hideCount; }

bool MousePointerVisible() { return TheMouse().hideCount == 0; }

void SetMousePosition(int x, int y) {
  MouseDriver& mouse = TheMouse();
  mouse.x = std::clamp(x, mouse.minX, mouse.maxX);
  mouse.y = std::clamp(y, mouse.minY, mouse.maxY);
}

void SetMouseRanges(int minX, int maxX, int minY, int maxY) {
  MouseDriver& mouse = TheMouse();
  // Swapped bounds are put in order because std::clamp needs low <= high.
  mouse.minX = std::min(minX, maxX);
  mouse.maxX = std::max(minX, maxX);
  mouse.minY = std::min(minY, maxY);
  mouse.maxY = std::max(minY, maxY);
  SetMousePosition(mouse.x, mouse.y);
}

void SetMickeyRatio(int perEightX, int perEightY) {
  // At least 1, as AddMouseMotion divides by it.
  TheMouse().mickeysPerEightX = std::max(1, perEightX);
  TheMouse().mickeysPerEightY = std::max(1, perEightY);
}

void SetPointerShape(int hotSpotX, int hotSpotY, const std::uint16_t masks[32]) {
  MouseDriver& mouse = TheMouse();
  mouse.hotSpotX = hotSpotX;
  mouse.hotSpotY = hotSpotY;
  std::copy(masks, masks + 32, mouse.pointerShape.begin());
}

void AddMouseMotion(int dx, int dy) {
  MouseDriver& mouse = TheMouse();
  mouse.motionX += dx;
  mouse.motionY += dy;
  // Integer division truncates: at the default ratio a dy of 5 moves 40 / 16 = 2.
  SetMousePosition(mouse.x + dx * 8 / mouse.mickeysPerEightX, mouse.y + dy * 8 / mouse.mickeysPerEightY);
}

void SetMouseButton(int button, bool down) {
  MouseDriver& mouse = TheMouse();
  bool& state = mouse.buttonDown[button & 1];
  // Only a change from up to down counts, so repeated down reports add one press.
  if (down && !state) ++mouse.pressCounts[button & 1];
  state = down;
}

}  // namespace quendix
