// The main menu: the six items, the function-key line, the screens reached from it, the exit.
#pragma once

#include <cstdint>

#include "core/system_config.h"

namespace quendix {

constexpr int kMenuItemCount = 6;
constexpr int kMenuFunctionKeyLine = 7;

struct MainMenuState {
  std::int16_t selection = 1;  // 1..6 an item, 7 the function-key line
};
MainMenuState& TheMainMenuState();

// Opens the main page and loops until the user leaves through EndProgram.
[[noreturn]] void MainMenu(SystemConfig& config);
// Draws the six items with the selected one highlighted.
void DrawMainMenuItems(int selection);
// The exit request: ends the program on yes, returns on any other answer.
void RequestExit(SystemConfig& config);

}  // namespace quendix
