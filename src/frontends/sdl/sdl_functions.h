// The functions of libSDL2 that the window calls, found when a window is first opened: SDL and
// the display, sound and input libraries it needs are fifty libraries, whose loading and binding
// every start of the programs would pay otherwise, in batch runs and workers that open no window.
#pragma once

#include <SDL.h>

#include <string>

// Every function the window calls. (Header functions that are macros or inline stay as they are;
// none of those used here calls into the library under another name.)
#define QUENDIX_SDL_FUNCTIONS(X)  \
  X(SDL_Init)                     \
  X(SDL_Quit)                     \
  X(SDL_GetError)                 \
  X(SDL_SetHint)                  \
  X(SDL_GetCurrentVideoDriver)    \
  X(SDL_GetDisplayUsableBounds)   \
  X(SDL_CreateWindow)             \
  X(SDL_DestroyWindow)            \
  X(SDL_GetWindowSize)            \
  X(SDL_SetWindowTitle)           \
  X(SDL_CreateRenderer)           \
  X(SDL_DestroyRenderer)          \
  X(SDL_GetRendererOutputSize)    \
  X(SDL_SetRenderDrawColor)       \
  X(SDL_RenderClear)              \
  X(SDL_RenderCopy)               \
  X(SDL_RenderPresent)            \
  X(SDL_CreateTexture)            \
  X(SDL_DestroyTexture)           \
  X(SDL_UpdateTexture)            \
  X(SDL_ShowCursor)               \
  X(SDL_StartTextInput)           \
  X(SDL_GetModState)              \
  X(SDL_PollEvent)                \
  X(SDL_WaitEventTimeout)

namespace quendix {

// Each member is typed by the declaration in the headers the build compiled against.
struct SdlFunctions {
#define QUENDIX_SDL_POINTER(function) decltype(&::function) function = nullptr;
  QUENDIX_SDL_FUNCTIONS(QUENDIX_SDL_POINTER)
#undef QUENDIX_SDL_POINTER
};

// The functions, the library loaded on the first call; it stays loaded until the program ends.
// Null with problem set, naming the package to install, when the library or one of the functions
// cannot be found; a later call gives the same answer.
const SdlFunctions* LoadSdlFunctions(std::string& problem);

}  // namespace quendix
