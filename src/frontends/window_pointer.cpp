// The pointer of a graphical front-end turned into the mouse driver's motion counters.
#include "frontends/window_pointer.h"

#include <algorithm>
#include <cmath>

#include "frontends/window_image.h"
#include "platform/machine.h"
#include "platform/mouse.h"

namespace quendix {
namespace {

// The mickeys between two positions in the picture at the driver's ratio (8 per 8 units is one a unit).
int Mickeys(double from, double to, int perEight) {
  return static_cast<int>(std::floor(to * perEight / 8.0) - std::floor(from * perEight / 8.0));
}

}  // namespace

void MoveWindowPointer(WindowPointer& pointer, double x, double y) {
  MouseDriver& mouse = TheMouse();
  if (TheDisplay().mode == DisplayMode::Graphics) {
    const int driverX = std::clamp(static_cast<int>(x), 0, kWindowImageWidth - 1);
    const int driverY = std::clamp(static_cast<int>(y / 2), 0, kScreenHeight - 1);
    AddMouseMotion((driverX - mouse.x) * mouse.mickeysPerEightX / 8, (driverY - mouse.y) * mouse.mickeysPerEightY / 8);
  } else if (pointer.seen) {
    AddMouseMotion(Mickeys(pointer.x, x, mouse.mickeysPerEightX), Mickeys(pointer.y, y, mouse.mickeysPerEightY));
  }
  pointer = WindowPointer{true, x, y};
}

}  // namespace quendix
