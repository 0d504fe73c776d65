// The command table of quendix-batch and its output helpers.
#include "app/batch_command.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"

namespace quendix {

int RunEvalCommand(const std::vector<std::string>& arguments);    // batch_eval.cpp
int RunInfoCommand(const std::vector<std::string>& arguments);    // batch_info.cpp
int RunExportCommand(const std::vector<std::string>& arguments);  // batch_export.cpp
int RunUnpackCommand(const std::vector<std::string>& arguments);  // batch_unpack.cpp
int RunPackCommand(const std::vector<std::string>& arguments);    // batch_pack.cpp

// Each command lives in a file of its own (batch_<name>.cpp); this table names them all.
const std::vector<BatchCommand>& BatchCommands() {
  static const std::vector<BatchCommand> commands = {
      {"eval", "EXPRESSION", "Evaluate an expression of the script language and print its value", RunEvalCommand},
      {"info", "FILE.VDO", "Print a video file's version, frame count, data bytes and every frame's kind and size", RunInfoCommand},
      {"export", "FILE.VDO -o OUT.png [--frame N] | -o DIR/ | -o OUT.gif [--fps N]", "Export video frames as PNG pictures or a looping animated GIF", RunExportCommand},
      {"unpack", "FILE.WBJ|FILE.WNM|FILE.WVF", "Print an object, animation or frame editor file in its readable text form", RunUnpackCommand},
      {"pack", "TEXT -o FILE.WBJ|FILE.WNM|FILE.WVF", "Build an object, animation or frame editor file from its text form", RunPackCommand},
  };
  return commands;
}

std::optional<std::string> MountFolderOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
  std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  if (!FitsEightDotThree(name)) {
    PrintBatchError("File name " + Utf8ToCp437(name) + " does not fit the DOS form NAME.EXT (8 and 3 letters or digits)");
    return std::nullopt;
  }
  MountDriveC(folder);
  return "C:\\" + UpperCaseAscii(name);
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
