// quendix-batch: the engine without the screens, one command per call.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/dos_files.h"

namespace {

void PrintHelp(std::FILE* out) {
  std::fputs("Usage: quendix-batch COMMAND [ARGUMENTS]\n\n"
             "The QUENDIX 3D engine without the screens. Exit status 0 on success; on failure\n"
             "the message the environment would show, on stderr, and status 1 (2 for wrong usage).\n\n"
             "Commands:\n", out);
  for (const quendix::BatchCommand& command : quendix::BatchCommands()) {
    std::fprintf(out, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
  }
  std::fputs("\n  quendix-batch COMMAND --help shows the usage of one command.\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintHelp(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  std::vector<std::string> arguments(argv + 2, argv + argc);
  for (const quendix::BatchCommand& command : quendix::BatchCommands()) {
    if (command.name != std::string(argv[1])) continue;
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
      std::printf("Usage: quendix-batch %s %s\n%s\n", command.name, command.usage, command.summary);
      return 0;
    }
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    quendix::MountDriveC(error ? "." : folder.string());
    quendix::StartHeadlessFrontend(false);
    return command.run(arguments);
  }
  std::fprintf(stderr, "quendix-batch: unknown command '%s' (try --help)\n", argv[1]);
  return 2;
}
