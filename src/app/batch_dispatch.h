// One call of quendix-batch from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

#include "app/batch_command.h"

namespace quendix {

// Runs the command named by arguments[0] with the rest of the arguments, startFolder being the
// current folder (drive C:): --help, wrong usage (status 2, the usage on stderr), the mount of
// its folders, the headless front-end, then the command. A command that waits for a key ends
// with a message and status 1, since no one can press one.
int RunBatch(const std::vector<std::string>& arguments, const std::string& startFolder,
             const std::vector<BatchCommand>& commands = BatchCommands());

}  // namespace quendix
