// Comparing the visible parts of the display: the memory of the current mode, the palettes, the pointer.
#include "frontends/display_snapshot.h"

#include <algorithm>

namespace quendix {

namespace {

// Decides whether a front-end has to draw again, by comparing the live display and pointer with
// the copy taken at the last reported change. Small fields are compared before the screen memory,
// and only a difference, or a snapshot not yet valid, makes DisplayChanged overwrite the copy.
bool SameDac(const std::array<DacEntry, 256>& a, const std::array<DacEntry, 256>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), [](const DacEntry& x, const DacEntry& y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
  });
}

bool SameVisibleState(const DisplaySnapshot& snapshot, const Display& display, const MouseDriver& mouse) {
  const Display& shown = snapshot.display;
  if (shown.mode != display.mode || shown.backgroundIntensity != display.backgroundIntensity) return false;
  if (shown.attributePalette != display.attributePalette || !SameDac(shown.dac, display.dac)) return false;
  // The pointer and the graphics memory do not count in text mode, so mouse movement there causes
  // no redraw.
  if (display.mode == DisplayMode::Text) return shown.text == display.text;
  bool mouseShown = mouse.hideCount == 0;
  if (mouseShown != snapshot.mouseShown) return false;
  if (mouseShown && (mouse.x != snapshot.mouseX || mouse.y != snapshot.mouseY)) return false;
  return shown.graphics == display.graphics;
}

}  // namespace

bool DisplayChanged(DisplaySnapshot& snapshot, const Display& display, const MouseDriver& mouse) {
  // Clearing valid forces the next call to return true even when nothing differs.
  if (snapshot.valid && SameVisibleState(snapshot, display, mouse)) return false;
  snapshot.valid = true;
  snapshot.display = display;
  snapshot.mouseX = mouse.x;
  snapshot.mouseY = mouse.y;
  snapshot.mouseShown = mouse.hideCount == 0;
  return true;
}

}  // namespace quendix
