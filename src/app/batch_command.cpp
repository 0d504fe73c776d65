// The command table of quendix-batch and its output helpers.
#include "app/batch_command.h"

#include <cstdio>

#include "platform/cp437.h"

namespace quendix {

// Each command lives in a file of its own (batch_<name>.cpp); this table names them all.
const std::vector<BatchCommand>& BatchCommands() {
  static const std::vector<BatchCommand> commands = {
  };
  return commands;
}

void PrintBatchError(const std::string& cp437Text) {
  std::string text = Cp437ToUtf8(cp437Text) + "\n";
  std::fputs(text.c_str(), stderr);
}

void PrintBatchOutput(const std::string& cp437Text) {
  std::string text = Cp437ToUtf8(cp437Text);
  std::fputs(text.c_str(), stdout);
}

}  // namespace quendix
