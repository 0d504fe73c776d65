// The window stack: copies of screen rectangles, written back when an overlay closes.
#include "textui/window_stack.h"
#include "textui/textui_state.h"

namespace quendix {

// Saves rectangles of the text screen and writes them back last in, first out. The depth lives in
// the shared text interface state, so pushes and pops must pair up. After a refused push, a pop
// would drop an older entry.
WindowStack& TheWindowStack() { return TheTextUiState().windows; }

namespace {

void WriteBack(const SavedWindow& window) {
  std::size_t i = 0;
  for (int row = window.rect.firstRow; row <= window.rect.lastRow; ++row) {
    for (int column = window.rect.firstColumn; column <= window.rect.lastColumn; ++column) {
      // Reads in the order PushWindow stored, two bytes a cell: a 3 x 2 box takes 12.
      SetCell(column, row, window.cells[i], window.cells[i + 1]);
      i += 2;
    }
  }
}

}  // namespace

bool PushWindow(const TextRect& rect) {
  WindowStack& stack = TheWindowStack();
  if (stack.depth >= kWindowStackSize) return false;
  SavedWindow& window = stack.entries[stack.depth];
  window.rect = rect;
  window.cells.clear();
  for (int row = rect.firstRow; row <= rect.lastRow; ++row) {
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      window.cells.push_back(CellCharacter(column, row));
      window.cells.push_back(CellAttribute(column, row));
    }
  }
  ++stack.depth;
  return true;
}

void PopWindow() {
  WindowStack& stack = TheWindowStack();
  if (stack.depth == 0) return;
  --stack.depth;
  SavedWindow& window = stack.entries[stack.depth];
  WriteBack(window);
  // Emptied only after the write-back, which still reads its cells.
  window = SavedWindow{};
}

void RestoreWindow() {
  const WindowStack& stack = TheWindowStack();
  // Depth is the next free slot, so at depth 1 the top is entry 0.
  if (stack.depth > 0) WriteBack(stack.entries[stack.depth - 1]);
}

int WindowDepth() { return TheWindowStack().depth; }

}  // namespace quendix
