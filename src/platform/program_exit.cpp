// Program end through one replaceable handler; start-up text straight to standard output.
#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/frontend.h"

namespace quendix {

namespace {

std::function<void(int)>& ExitHandler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void ExitProgram(int code) {
  ShutdownFrontend();
  if (ExitHandler()) ExitHandler()(code);
  std::fflush(stdout);
  std::exit(code);
}

void SetExitHandler(std::function<void(int)> handler) { ExitHandler() = std::move(handler); }

void WriteToStartTerminal(std::string_view text) {
  std::string utf8 = Cp437ToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

}  // namespace quendix
