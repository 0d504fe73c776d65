// Ending the program, and writing to the terminal that started it before any front-end took it.
#pragma once

#include <functional>
#include <string_view>

namespace quendix {

// Ends the program with the exit code: shuts the front-end down, then runs the exit handler
// (std::exit by default; tests install one that throws ProgramExit). Does not return.
[[noreturn]] void ExitProgram(int code);

// What a test's exit handler throws, so that a screen's end can be seen without ending the test.
struct ProgramExit {
  int code;
};

// Installs the handler ExitProgram calls after the front-end is shut down; empty restores std::exit.
// The handler must not return.
void SetExitHandler(std::function<void(int)> handler);

// Writes code page 437 text to the standard output as UTF-8 (the BIOS teletype of start-up).
void WriteToStartTerminal(std::string_view text);

}  // namespace quendix
