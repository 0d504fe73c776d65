// Start-up and the orderly end of the environment.
#pragma once

#include <memory>
#include <string_view>

#include "core/system_config.h"

namespace quendix {

// Exit codes of the environment.
enum ProgramExitCode : int {
  kExitNormal = 0,
  kExitNoVga = 1,
  kExitNoConfiguration = 2,
  kExitNoColorChart = 3,
  kExitNoGlyphFile = 4,
};

// Writes the text and a line end to the terminal the program was started from.
void PrintFatal(std::string_view text);

// The checks and loads of start-up, in order: the display (displayCode 8 is a VGA; otherwise
// the user is asked and a key is read), the configuration, the colour chart, the glyph file.
// Ends the program through ExitProgram with codes 1 to 4 when one fails.
std::unique_ptr<SystemConfig> LoadStartupFiles(int displayCode);
// The text screen with the configured colours, cleared, with the title bar.
void SetUpTextScreen(const SystemConfig& config);
void DrawTitleBar();
// SetUpTextScreen, then the main menu; never returns.
[[noreturn]] void RunEnvironment(SystemConfig& config);

// Clears the screen, returns to the start directory, frees the glyph slots, gives DOS its
// normal text screen back and ends with code 0.
[[noreturn]] void EndProgram(SystemConfig& config);

}  // namespace quendix
