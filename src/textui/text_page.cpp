// Pages: a framed 76 x 39 box per nesting level, each deeper one offset by a cell with a stripe.
#include "textui/text_page.h"

#include "textui/window_stack.h"

namespace quendix {

TextRect PageRect(int level) { return TextRect{level + 1, level + 5, level + 76, level + 43}; }

void OpenPage(int level) {
  if (level > 0) PushWindow(TextRect{level, level + 4, level + 76, level + 43});
  FillBox(PageRect(level), kAttrPage);
  DrawFrame(PageRect(level), kAttrPage);
  if (level <= 0) return;
  for (int column = level; column <= level + 75; ++column) SetCellAttribute(column, level + 4, kAttrPageStripe);
  for (int row = level + 4; row <= level + 42; ++row) SetCellAttribute(level, row, kAttrPageStripe);
}

void DrawPageTitle(int level, std::string_view title) {
  GoTo(level + 10, level + 5, kAttrPageHighlight);
  PutText(title);
}

}  // namespace quendix
