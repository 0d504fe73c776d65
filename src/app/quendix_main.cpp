// quendix: the integrated environment, started in the folder that holds its files (drive C:).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "frontends/frontend_choice.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "shell/program_start.h"

int main() {
  std::error_code noFolder;
  std::filesystem::path folder = std::filesystem::current_path(noFolder);
  quendix::MountDriveC(noFolder ? "." : folder.string());
  quendix::ResetConsole();
  // The start-up checks write to the terminal as it is, before a front-end takes the screen.
  std::unique_ptr<quendix::SystemConfig> config = quendix::LoadStartupFiles(quendix::QueryDisplayCombination());
  std::string whyNot;
  if (!quendix::StartInteractiveFrontend(whyNot)) {
    std::fprintf(stderr, "quendix: %s\n", whyNot.c_str());
    return quendix::kExitNoVga;
  }
  quendix::RunEnvironment(*config);
}
