// The window's table of SDL functions: every one is found in the installed libSDL2, which the
// test program does not link, and a second load gives the same table.
#ifdef QUENDIX_HAVE_SDL
#include "frontends/sdl/sdl_functions.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

TEST(SdlFunctionsTest, EveryFunctionIsFoundInTheInstalledLibrary) {
  std::string problem;
  const SdlFunctions* functions = LoadSdlFunctions(problem);
  ASSERT_NE(functions, nullptr) << problem;
#define QUENDIX_SDL_FOUND(function) EXPECT_NE(functions->function, nullptr) << #function;
  QUENDIX_SDL_FUNCTIONS(QUENDIX_SDL_FOUND)
#undef QUENDIX_SDL_FOUND
  // Calls through the table reach the library: no video driver before SDL_Init, and SDL's reason.
  EXPECT_EQ(functions->SDL_GetCurrentVideoDriver(), nullptr);
  EXPECT_NE(std::string(functions->SDL_GetError()).find("not been initialized"), std::string::npos)
      << functions->SDL_GetError();
  EXPECT_EQ(LoadSdlFunctions(problem), functions);
}

}  // namespace
}  // namespace quendix
#endif
