// The drives of one quendix-batch run, and the DOS path of every file argument on them.
#include "app/run_folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_path.h"

namespace quendix {

namespace {

namespace fs = std::filesystem;

bool IsFileValue(BatchValue value) {
  return value == BatchValue::Document || value == BatchValue::VideoFile || value == BatchValue::DosFile;
}

// One host folder per drive letter, compared as absolute, normalised paths.
struct RunDrives {
  std::vector<std::pair<std::string, char>> folders;  // normalised host folder, its drive letter
  char nextLetter = 'D';
};

std::string NormalisedFolder(const std::string& folder) {
  std::error_code error;
  fs::path path = fs::weakly_canonical(fs::absolute(folder.empty() ? "." : folder, error), error);
  return (error ? fs::path(folder) : path).lexically_normal().string();
}

// The drive of a host folder: the one it already has, else the next free letter. '\0' when the
// letters are used up.
char DriveOfFolder(RunDrives& drives, const std::string& folder) {
  const std::string key = NormalisedFolder(folder);
  for (const auto& [mounted, letter] : drives.folders) {
    if (mounted == key) return letter;
  }
  if (drives.nextLetter > 'Z') return '\0';
  const char letter = drives.nextLetter++;
  MountDrive(letter, folder.empty() ? "." : folder);
  drives.folders.emplace_back(key, letter);
  return letter;
}

std::pair<std::string, std::string> SplitHostPath(const std::string& typed) {
  const std::size_t slash = typed.rfind('/');
  if (slash == std::string::npos) return {".", typed};
  return {slash == 0 ? "/" : typed.substr(0, slash), typed.substr(slash + 1)};
}

std::string DriveRoot(char letter) { return std::string{letter, ':', '\\'}; }

// The editor file name of a document's text form ("BALL.WBJ" of "BALL.WBJ.txt"), or "" for any other name.
std::string EditorFileOfTextForm(const std::string& name) {
  constexpr std::string_view kSuffix = ".txt";
  if (name.size() <= kSuffix.size()) return "";
  const std::string stem = name.substr(0, name.size() - kSuffix.size());
  if (UpperCaseAscii(name.substr(stem.size())) != UpperCaseAscii(kSuffix)) return "";
  return FitsEightDotThree(stem) && stem.find('.') != std::string::npos ? stem : "";
}

// Mounts the folder of one file argument; the problem, or "" when it is mounted.
std::string MountFile(BatchRun& run, RunDrives& drives, const BatchParameter& parameter, const std::string& typed) {
  auto [folder, name] = SplitHostPath(typed);
  bool textForm = false;
  if (parameter.value == BatchValue::Document && !parameter.editorFileOnly) {
    const std::string editorFile = EditorFileOfTextForm(name);
    textForm = !editorFile.empty();
    if (textForm) name = editorFile;
  }
  if (!FitsEightDotThree(name)) {
    return "File name " + name + " does not fit the DOS form NAME.EXT (8 and 3 letters or digits)";
  }
  const char letter = DriveOfFolder(drives, folder);
  if (letter == '\0') return "Too many folders for one run: " + typed;
  BatchFile file;
  file.typed = typed;
  file.folder = DriveRoot(letter);
  file.dosPath = file.folder + UpperCaseAscii(name);
  TrustDosPath(file.dosPath);  // a link the user names goes where it leads
  const std::size_t dot = name.find('.');
  file.baseName = UpperCaseAscii(name.substr(0, dot));
  file.extension = dot == std::string::npos ? "" : UpperCaseAscii(name.substr(dot));
  file.textForm = textForm;
  // A file the run writes under a name typed on the command line keeps that name's case.
  if (parameter.name == std::string_view("-o")) SpellNewFileAs(file.dosPath, name);
  if (parameter.value == BatchValue::Document) run.workDirectory = file.folder;
  if (parameter.value == BatchValue::VideoFile) run.videoDirectory = file.folder;
  run.files[parameter.name] = std::move(file);
  return "";
}

// A file parameter is plain text in a run that gives its textWhen option.
bool TakenAsFile(const BatchRun& run, const BatchParameter& parameter) {
  return IsFileValue(parameter.value) && !(parameter.textWhen != nullptr && OptionValue(run, parameter.textWhen));
}

std::string MountArgument(BatchRun& run, RunDrives& drives, const BatchParameter& parameter, const std::string& typed) {
  if (TakenAsFile(run, parameter)) return MountFile(run, drives, parameter, typed);
  if (parameter.value != BatchValue::VideoFolder) return "";  // text, a number, or a file taken as text
  const char letter = DriveOfFolder(drives, typed);
  if (letter == '\0') return "Too many folders for one run: " + typed;
  run.videoDirectory = DriveRoot(letter);
  return "";
}

}  // namespace

std::string MountRunFolders(BatchRun& run, const std::string& startFolder) {
  MountDriveC(startFolder);
  run.startFolder = startFolder;
  RunDrives drives;
  drives.folders.emplace_back(NormalisedFolder(startFolder), 'C');
  const BatchCommand& command = *run.command;
  for (std::size_t i = 0; i < run.positionals.size() && !command.positionals.empty(); ++i) {
    const bool repeated = i + 1 >= command.positionals.size();  // the last parameter takes the rest
    if (i >= command.positionals.size() && !command.repeatLastPositional) break;
    const BatchParameter& parameter = command.positionals[std::min(i, command.positionals.size() - 1)];
    std::string problem = MountArgument(run, drives, parameter, run.positionals[i]);
    if (!problem.empty()) return problem;
    if (repeated && command.repeatLastPositional && TakenAsFile(run, parameter)) {
      run.repeatedFiles.push_back(run.files[parameter.name]);
    }
  }
  for (const BatchParameter& option : command.options) {
    std::optional<std::string> value = OptionValue(run, option.name);
    if (!value) continue;
    std::string problem = MountArgument(run, drives, option, *value);
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace quendix
