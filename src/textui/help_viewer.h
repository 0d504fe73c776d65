// The help viewer: the manual "quendix.hlp" with its word list "quendix.lex", searched by
// section letter and subsection digit.
#pragma once

#include <cstdint>
#include <string>

#include "core/system_config.h"

namespace quendix {

// The search key survives between openings: the next F1 opens where the last letter or digit
// led. It starts as the index key, four characters 177.
struct HelpViewerState {
  std::string searchKey = "\xB1\xB1\xB1\xB1";
};
HelpViewerState& TheHelpViewerState();

// Opens page pageLevel (1 from the main menu, 2 from the configuration and the editor screens,
// 3 from the environment colours and the script text editor at its level plus 1), reads both
// help files from the start directory and shows them until Enter or Esc (or the right mouse
// button). Shows "Help not available" when a file is missing. The screen below is restored.
void HelpViewer(const SystemConfig& config, int pageLevel);

}  // namespace quendix
