// The pointer of a graphical front-end, seen in its 640 x 400 picture, turned into the mouse
// driver's motion.
#pragma once

namespace quendix {

// Where the pointer was last seen in the 640 x 400 picture.
struct WindowPointer {
  bool seen = false;
  double x = 0.0;
  double y = 0.0;
};

// The pointer now at (x, y) of the 640 x 400 picture. In graphics mode the driver's pointer goes
// where the pointer is (640 x 200 driver units); in text mode the driver gets the motion since the
// last position, in mickeys at its ratio.
void MoveWindowPointer(WindowPointer& pointer, double x, double y);

}  // namespace quendix
