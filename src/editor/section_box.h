// The section boxes of the editor screens: a framed title with the section's count beside it.
#pragma once

#include <string_view>

namespace quendix {

// Three rows from (column, row) in 7Ah: the frame round the title, and on the middle row after
// it the characters 195 and 196, a blank, the count and two blanks that wipe a longer count.
void DrawSectionBox(int column, int row, std::string_view title, int count);
// A framed title without a count: 218, a line of 196 and 191 above; 179, the title and 179; the
// line closed by 192 and 217 below.
void DrawTitleBox(int column, int row, std::string_view title);
// The title of the box at (column, row) rewritten in 7Fh: the selected section.
void HighlightSectionTitle(int column, int row, std::string_view title);

}  // namespace quendix
