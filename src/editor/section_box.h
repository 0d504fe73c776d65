// The section boxes of the editor screens: a framed title with the section's count beside it.
#pragma once

#include <string_view>

namespace quendix {

// Three rows from (column, row) in 7Ah: the frame round the title, and on the middle row after
// it the characters 195 and 196, a blank, the count and two blanks that wipe a longer count.
void DrawSectionBox(int column, int row, std::string_view title, int count);
// The title of the box at (column, row) rewritten in 7Fh: the selected section.
void HighlightSectionTitle(int column, int row, std::string_view title);

}  // namespace quendix
