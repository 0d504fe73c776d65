// The program-wide values of the text interface in one record, and its reset.
#pragma once

#include "textui/edit_field.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/keyboard.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {

struct TextUiState {
  TextCursor cursor;           // where the output primitives write, in which attribute
  WindowStack windows;         // the rectangles that overlays restore
  EditFieldState editField;    // the input field's cursor and scroll offset
  FunctionKeyLine functionKeys;  // the function-key selection
  KeyboardState keyboard;      // the mouse-present flag
  HelpViewerState helpViewer;  // the search key the next F1 opens at
};

TextUiState& TheTextUiState();
// Every value back to what it is at the start of the program.
void ResetTextUiState();

}  // namespace quendix
