// The dispatch of quendix-batch: the command table, the parser, the mount and the command.
#include "app/batch_dispatch.h"

#include <cstdio>

#include "app/batch_output.h"
#include "app/command_line.h"
#include "app/run_folders.h"
#include "app/system_state.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"

namespace quendix {

namespace {

const BatchCommand* FindCommand(const std::vector<BatchCommand>& commands, const std::string& name) {
  for (const BatchCommand& command : commands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// The command with its folders mounted, on the headless front-end; a key wait ends it.
int RunMounted(const BatchRun& run) {
  StartHeadlessFrontend(false);
  int status = kStatusFailed;
  try {
    status = run.command->run(run);
  } catch (const HeadlessInputExhausted&) {
    PrintHostError(std::string("quendix-batch ") + run.command->name +
                   ": the work waited for a key press, which a batch run cannot give");
    status = kStatusFailed;
  }
  ShutdownFrontend();
  for (const std::string& notice : TakeFileNotices()) PrintBatchError(notice);
  // "File not found" above may have come from a link that leads out of the folders: name it.
  for (const std::string& link : TakeRefusedLinks()) {
    PrintBatchError(link + ": File not found: a link that leads out of its drive's folder is not followed");
  }
  return status;
}

}  // namespace

int RunBatch(const std::vector<std::string>& arguments, const std::string& startFolder,
             const std::vector<BatchCommand>& commands) {
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
    PrintProgramHelp(commands, arguments.empty() ? stderr : stdout);
    return arguments.empty() ? kStatusWrongUsage : 0;
  }
  const BatchCommand* command = FindCommand(commands, arguments[0]);
  if (command == nullptr) {
    std::fprintf(stderr, "quendix-batch: unknown command '%s' (try --help)\n", arguments[0].c_str());
    return kStatusWrongUsage;
  }
  ParsedCommandLine parsed = ParseCommandLine(*command, {arguments.begin() + 1, arguments.end()});
  if (parsed.help) {
    PrintCommandHelp(*command, stdout);
    return 0;
  }
  if (!parsed.problem.empty()) return RefuseUsage(parsed.run, parsed.problem);
  ResetSystemState();  // every run starts as a fresh program does
  const std::string problem = MountRunFolders(parsed.run, startFolder);
  if (!problem.empty()) {
    PrintHostError(problem);
    return kStatusFailed;
  }
  return RunMounted(parsed.run);
}

}  // namespace quendix
