// Loading libSDL2 by the soname the build found for it, and finding the functions of the table in it.
#include "frontends/sdl/sdl_functions.h"

#include "platform/shared_library.h"

namespace quendix {

namespace {

struct LoadedSdl {
  SharedLibraryHandle library;
  SdlFunctions functions;
  std::string problem;  // empty when the functions are all there
};

template <typename Function>
bool Find(SharedLibrary& library, const char* name, Function& function, std::string& problem) {
  function = reinterpret_cast<Function>(FindLibrarySymbol(library, name, problem));
  return function != nullptr;
}

LoadedSdl* Load() {
  auto* loaded = new LoadedSdl;
  std::string failure;
  loaded->library = OpenSharedLibrary(QUENDIX_LIBSDL2_SONAME, failure);
  SdlFunctions& functions = loaded->functions;
#define QUENDIX_SDL_FIND(function) failure.empty() && Find(*loaded->library, #function, functions.function, failure) &&
  const bool found = QUENDIX_SDL_FUNCTIONS(QUENDIX_SDL_FIND) true;
#undef QUENDIX_SDL_FIND
  if (!found) {
    loaded->problem = "the SDL2 library cannot be loaded (" + failure +
                      "): install " QUENDIX_SDL2_PACKAGE " (tools/install-dependencies does)";
  }
  return loaded;
}

}  // namespace

const SdlFunctions* LoadSdlFunctions(std::string& problem) {
  // Never freed, so the library is never closed: SDL loads the display's own libraries in turn,
  // and not all of them are made to be unloaded.
  static const LoadedSdl* const loaded = Load();
  if (!loaded->problem.empty()) {
    problem = loaded->problem;
    return nullptr;
  }
  return &loaded->functions;
}

}  // namespace quendix
