// The colour chart editor: the 256 colours as a 16 x 16 grid of swatches in graphics mode.
#pragma once

#include <cstdint>

#include "core/system_config.h"

namespace quendix {

// The selection, kept for the whole run and shared by every chart: the group (column) and the
// row, row 0 at the top showing shade 15. The first call starts on colour 10.
struct ColorChartEditorState {
  int group = 0;
  int row = 5;
};
ColorChartEditorState& TheColorChartEditorState();

// Edits chart in place while showing it. The caller has switched to graphics mode with this chart
// and switches back afterwards. Every change goes to the DAC at once and sets changedFlag to 0;
// the flag is left alone otherwise. Returns the selected colour index when the user leaves with
// Enter or Esc (the right mouse button is Esc, the left one Enter).
int EditColorChart(ColorChart& chart, std::int16_t& changedFlag);

}  // namespace quendix
