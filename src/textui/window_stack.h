// The window stack: saved rectangles of the text screen that overlays restore when they close.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "textui/text_screen.h"

namespace quendix {

constexpr int kWindowStackSize = 16;

struct SavedWindow {
  TextRect rect;
  std::vector<std::uint8_t> cells;  // character and attribute, row by row
};

struct WindowStack {
  std::array<SavedWindow, kWindowStackSize> entries;
  int depth = 0;
};
WindowStack& TheWindowStack();

// Copies the rectangle's cells onto the stack; the screen is not changed. A push beyond
// 16 entries is refused (false) and the screen stays as it is.
bool PushWindow(const TextRect& rect);
// Writes the top entry back and drops it; nothing when the stack is empty.
void PopWindow();
// Writes the top entry back and keeps it.
void RestoreWindow();
int WindowDepth();

}  // namespace quendix
