// The front-end choice: QUENDIX_FRONTEND first, then the window when there is a display, else the terminal.
#include "frontends/frontend_choice.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "frontends/terminal/terminal_frontend.h"
#ifdef QUENDIX_HAVE_SDL
#include "frontends/sdl/sdl_frontend.h"
#endif

namespace quendix {

namespace {

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// The window, or the reason it cannot open.
bool StartWindow(std::string& whyNot) {
#ifdef QUENDIX_HAVE_SDL
  return StartSdlFrontend(whyNot);
#else
  whyNot = "This build has no window front-end (SDL2 was not found when it was built).";
  return false;
#endif
}

}  // namespace

bool StartInteractiveFrontend(std::string& whyNot) {
  const char* choice = std::getenv("QUENDIX_FRONTEND");
  std::string_view wanted = choice ? choice : "";
  if (!wanted.empty() && wanted != "sdl" && wanted != "terminal") {
    whyNot = "QUENDIX_FRONTEND is \"" + std::string(wanted) + "\"; it must be \"sdl\" or \"terminal\".";
    return false;
  }
  if (wanted == "terminal") return StartTerminalFrontend(whyNot);
#ifdef QUENDIX_HAVE_SDL
  const bool tryWindow = DisplayAvailable();
#else
  const bool tryWindow = false;
#endif
  if (wanted == "sdl") return StartWindow(whyNot);  // asked for by name: no other front-end instead
  if (tryWindow) {
    std::string windowWhyNot;
    if (StartWindow(windowWhyNot)) return true;
    // The terminal takes over; the reason stays on the start terminal for after the program.
    std::fprintf(stderr, "%s\nUsing the terminal instead.\n", windowWhyNot.c_str());
    if (StartTerminalFrontend(whyNot)) return true;
    whyNot = windowWhyNot + "\n" + whyNot;
    return false;
  }
  return StartTerminalFrontend(whyNot);
}

}  // namespace quendix
