// The program-wide values of the editing screens in one record, and its reset.
#pragma once

#include "editor/color_chart_editor.h"

namespace quendix {

struct EditorState {
  ColorChartEditorState colorChartEditor;  // the chart editor's selection, kept for the whole run
};

EditorState& TheEditorState();
// Every value back to what it is at the start of the program.
void ResetEditorState();

}  // namespace quendix
