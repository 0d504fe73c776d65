// The commands of quendix-batch: each runs with its own arguments and returns the exit status.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quendix {

struct BatchCommand {
  const char* name;
  const char* usage;    // the arguments, as --help shows them
  const char* summary;  // one line
  int (*run)(const std::vector<std::string>& arguments);
};

// Every command, in the order --help lists them.
const std::vector<BatchCommand>& BatchCommands();

// Makes the folder of a host file drive C: and returns the file's DOS path ("C:\\NAME.EXT"),
// or nothing (with a message on stderr) when the name does not fit 8.3.
std::optional<std::string> MountFolderOf(const std::string& hostPath);

// Writes a message on stderr as the environment would show it (code page 437 text, shown as UTF-8).
void PrintBatchError(const std::string& cp437Text);
// Writes code page 437 text on stdout as UTF-8.
void PrintBatchOutput(const std::string& cp437Text);

}  // namespace quendix
