// Drawing the section boxes of the editor screens.
#include "editor/section_box.h"

#include <string>

#include "textui/text_screen.h"

namespace quendix {
namespace {

// The first and the last row of a box round a title: the corners and a line as long as the title.
void DrawBoxEdges(int column, int row, std::string_view title) {
  const std::string line(title.size(), '\xC4');
  GoTo(column, row, kAttrPage);
  PutText("\xDA" + line + "\xBF");
  GoTo(column, row + 2, kAttrPage);
  PutText("\xC0" + line + "\xD9");
}

}  // namespace

void DrawSectionBox(int column, int row, std::string_view title, int count) {
  DrawBoxEdges(column, row, title);
  GoTo(column, row + 1, kAttrPage);
  PutChar(0xB3);
  PutText(title);
  PutText("\xC3\xC4 ");
  PutNumber(static_cast<std::int16_t>(count));
  PutText("  ");
}

void DrawTitleBox(int column, int row, std::string_view title) {
  DrawBoxEdges(column, row, title);
  GoTo(column, row + 1, kAttrPage);
  PutChar(0xB3);
  PutText(title);
  PutChar(0xB3);
}

void HighlightSectionTitle(int column, int row, std::string_view title) {
  GoTo(column + 1, row + 1, kAttrPageHighlight);
  PutText(title);
}

}  // namespace quendix
