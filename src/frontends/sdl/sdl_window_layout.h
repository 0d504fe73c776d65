// Where the window shows its 640 x 400 picture: text mode at its own proportions, graphics mode
// as a 4:3 screen showed 320 x 200 (or with square pixels when asked).
#pragma once

namespace quendix {

enum class WindowAspect { FourByThree, Square };

// The shape the environment variable QUENDIX_ASPECT asks for: "square" or "1:1" square pixels,
// anything else (unset, "4:3") the 4:3 screen.
WindowAspect WindowAspectOf(const char* environmentValue);

struct WindowBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The size of the picture at scale 1: 640 x 400 for text, 640 x 480 for graphics at 4:3.
WindowBox NominalPictureSize(bool graphics, WindowAspect aspect);
// The largest whole multiple of the nominal size that fits width x height, centred; a smaller
// output shrinks it to fit, keeping its proportions.
WindowBox PictureBox(int width, int height, bool graphics, WindowAspect aspect);

}  // namespace quendix
