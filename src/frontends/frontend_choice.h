// Choosing the interactive front-end: the window when a display and SDL2 are there, else the terminal.
#pragma once

#include <string>

namespace quendix {

// Starts the window or the terminal front-end and makes it the active one. The environment
// variable QUENDIX_FRONTEND ("sdl" or "terminal") overrides the choice. Returns false, with the
// reason in whyNot, when no interactive front-end can start (the terminal too small, no terminal).
bool StartInteractiveFrontend(std::string& whyNot);

}  // namespace quendix
