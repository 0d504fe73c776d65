// The program-wide values of the shell in one record, and its reset.
#pragma once

#include "shell/main_menu.h"

namespace quendix {

struct ShellState {
  MainMenuState mainMenu;  // the selected item, kept between visits of the menu
};

ShellState& TheShellState();
// Every value back to what it is at the start of the program.
void ResetShellState();

}  // namespace quendix
