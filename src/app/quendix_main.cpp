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

namespace {

// Starts the full-screen environment in the current folder. Command-line arguments end the run
// early with the usage text. Otherwise main mounts the folder as drive C:, resets the console,
// loads the start-up files and only then starts a front-end, whose failure ends the run with a
// message and kExitNoVga.
constexpr const char* kHelp =
    "Usage: quendix\n"
    "\n"
    "QUENDIX 3D, an animated graphics compiler: a full-screen 80 x 50 text environment in which\n"
    "small scripts describe 3D objects, render them into 320 x 200 pictures and compile\n"
    "animations into video files.\n"
    "\n"
    "quendix takes no arguments. The folder it is started in becomes drive C: and holds its files:\n"
    "QUENDIX.CFG (the configuration), QUENDIX.RGB (the colour chart), QUENDIX.FNF (the glyphs),\n"
    "the work directory C:\\WORK for object, animation and frame documents, and the video\n"
    "directory C:\\VIDEO for video files. tools/run prepares such a folder (~/quendix unless it is\n"
    "given another) and starts quendix in it. It shows in a window, or in a terminal of at least\n"
    "80 x 50 cells; QUENDIX_FRONTEND=sdl or QUENDIX_FRONTEND=terminal chooses. The window shows\n"
    "the graphics screen at 4:3, as the screens it was made for; QUENDIX_ASPECT=square shows it\n"
    "with square pixels.\n"
    "\n"
    "The README of the sources describes the set-up, the keys and quendix-batch, the engine for\n"
    "scripts and the shell.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    // Exactly one --help or -h prints the text to stdout with status 0; anything else sends it to
    // stderr with status 2, so scripts can tell them apart.
    const std::string argument = argv[1];
    const bool help = argc == 2 && (argument == "--help" || argument == "-h");
    if (!help) {
      // With "--help x" the first argument is fine, so the message names x. argv[2] exists here,
      // since a help word is refused only when argc is above 2.
      const std::string refused = argument == "--help" || argument == "-h" ? argv[2] : argument;
      std::fprintf(stderr, "quendix: unknown argument '%s'\n\n", refused.c_str());
    }
    std::fputs(kHelp, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  // The error_code overload reports failure instead of throwing; "." then stands in for the path.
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
  // The configuration is lent by reference and stays owned here until main ends, which returns 0.
  quendix::RunEnvironment(*config);
}
