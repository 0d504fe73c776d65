// Pages: the framed work areas of nesting levels 0 (main page), 1 (editor page) and 2 (sub-page).
#pragma once

#include <string_view>

#include "textui/text_screen.h"

namespace quendix {

// Page n: columns n + 1..n + 76, rows n + 5..n + 43.
TextRect PageRect(int level);
// Draws page n; a page above 0 first saves what it covers (the caller pops it on leaving)
// and darkens the stripe above and left of it.
void OpenPage(int level);
// The page title on the top frame line at column n + 10, attribute 7Fh.
void DrawPageTitle(int level, std::string_view title);

}  // namespace quendix
