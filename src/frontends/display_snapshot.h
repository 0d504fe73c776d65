// What a front-end last showed, so that presenting an unchanged display costs a comparison only.
#pragma once

#include "platform/machine.h"
#include "platform/mouse.h"

namespace quendix {

struct DisplaySnapshot {
  bool valid = false;
  Display display;
  int mouseX = 0, mouseY = 0;
  bool mouseShown = false;
};

// True when what the display and the pointer show differs from the snapshot (or there is none
// yet); the snapshot then holds the new state.
bool DisplayChanged(DisplaySnapshot& snapshot, const Display& display, const MouseDriver& mouse);

}  // namespace quendix
