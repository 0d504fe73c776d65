// Choosing the interactive front-end: the window when a display and SDL2 are there, else the terminal.
#pragma once

#include <string>

namespace quendix {

// Starts the window or the terminal front-end and makes it the active one: the window when a
// display is named and it opens there, else the terminal. The environment variable
// QUENDIX_FRONTEND ("sdl" or "terminal") overrides the choice, and then no other front-end is
// tried. Returns false, with the reason in whyNot, when no interactive front-end can start (no
// display for the window, the terminal too small, no terminal).
bool StartInteractiveFrontend(std::string& whyNot);

}  // namespace quendix
