// quendix: the integrated environment, started in the folder that holds its files (drive C:).
#include <cstdio>
#include <string>
#include <unistd.h>

#include "frontends/frontend_choice.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "shell/program_start.h"

int main() {
  char folder[4096];
  quendix::MountDriveC(getcwd(folder, sizeof folder) ? folder : ".");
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
