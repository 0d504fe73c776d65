// The fuzz targets' machine: one temporary drive per process, emptied and reset for every input.
#include "fuzz_machine.h"

#include <signal.h>
#include <stdlib.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/system_state.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"
#include "platform/program_exit.h"

namespace quendix {

namespace fs = std::filesystem;

namespace {

struct FuzzMachine {
  std::string folder;
  SystemConfig config;
};

std::unique_ptr<FuzzMachine>& Machine() {
  static std::unique_ptr<FuzzMachine> machine;
  return machine;
}

void RemoveFolder() {
  if (Machine() == nullptr) return;
  std::error_code ignored;
  fs::remove_all(Machine()->folder, ignored);
}

// $TMPDIR when set, else the memory file system when there is one: a fuzzer writes and removes
// files for every input, thousands of times a second.
fs::path TemporaryRoot() {
  std::error_code ignored;
  if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", ignored)) return "/dev/shm";
  return fs::temp_directory_path();
}

// libFuzzer ends a run with _Exit, which runs no atexit handler, so each folder is named after
// its process, and the folders of processes that have ended are removed when the next one starts.
void RemoveFoldersOfEndedRuns(const fs::path& root) {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, ignored)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("quendix-fuzz-")) continue;
    const long pid = std::strtol(name.c_str() + 13, nullptr, 10);
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ignored);
  }
}

std::unique_ptr<FuzzMachine> PrepareMachine() {
  auto machine = std::make_unique<FuzzMachine>();
  const fs::path root = TemporaryRoot();
  RemoveFoldersOfEndedRuns(root);
  std::string pattern = (root / ("quendix-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("quendix fuzz: cannot make a temporary folder");
    std::abort();
  }
  machine->folder = pattern;
  std::atexit(RemoveFolder);
  SetExitHandler([](int code) { throw ProgramExit{code}; });
  return machine;
}

// Removes everything but the folders WORK and VIDEO, and empties those (they are kept because
// removing and making folders is what costs most on a disk).
void EmptyDrive(const std::string& folder) {
  std::error_code ignored;
  for (const char* kept : {"WORK", "VIDEO"}) {
    fs::path path = fs::path(folder) / kept;
    if (!fs::is_directory(fs::symlink_status(path, ignored))) fs::remove_all(path, ignored);
    fs::create_directory(path, ignored);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    std::string name = entry.path().filename().string();
    if (name == "WORK" || name == "VIDEO") {
      for (const fs::directory_entry& inner : fs::directory_iterator(entry.path(), ignored)) {
        fs::remove_all(inner.path(), ignored);
      }
    } else {
      fs::remove_all(entry.path(), ignored);
    }
  }
}

// A wait for a key with nothing left to deliver gets Esc, so screens and DIAGNOSE stops go on.
// And a run that is still polling after a few seconds gets Esc at every poll from then on, as a
// user's key would end it: a statement may fill the whole screen between two polls, so a budget
// of polls alone does not bound the time. What never polls still runs into libFuzzer's hang limit.
void AnswerEveryWait() {
  constexpr auto kRunLimit = std::chrono::seconds(5);
  const auto start = std::chrono::steady_clock::now();
  FrontendHooks& hooks = ActiveFrontend();
  hooks.idle = [idle = hooks.idle] {
    if (HeadlessPendingEvents() == 0) HeadlessKey(27);
    idle();
  };
  hooks.pump = [start, kRunLimit] {
    if (std::chrono::steady_clock::now() - start > kRunLimit) EnqueueCharacter(27);
  };
}

}  // namespace

SystemConfig& StartFuzzInput() {
  if (Machine() == nullptr) Machine() = PrepareMachine();
  EmptyDrive(Machine()->folder);
  return StartFuzzLine();
}

SystemConfig& StartFuzzLine() {
  if (Machine() == nullptr) Machine() = PrepareMachine();
  FuzzMachine& machine = *Machine();
  MountDriveC(machine.folder);
  ResetSystemState();
  // A fixed date and time of day, so that the clock the screens draw is the same at every run.
  OverrideLocalDateTime([] { return LocalDateTime{2027, 3, 3, 9, 5, 7, 3}; });
  StartHeadlessFrontend(false);
  AnswerEveryWait();
  machine.config = SystemConfig{};
  machine.config.colours.colorChart = std::make_unique<ColorChart>();
  return machine.config;
}

void WriteDriveFile(const std::string& name, std::string_view bytes) {
  std::ofstream(fs::path(Machine()->folder) / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadDriveFile(const std::string& name) {
  std::ifstream in(fs::path(Machine()->folder) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TypeInputKeys(std::string_view keys, std::size_t most) {
  keys = keys.substr(0, most);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0' && i + 1 < keys.size()) {
      HeadlessExtendedKey(static_cast<std::uint8_t>(keys[++i]));
    } else {
      HeadlessKey(static_cast<std::uint8_t>(keys[i]));
    }
  }
}

std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    std::size_t at = input.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + kPartSeparator.size());
  }
  parts.push_back(input);
  parts.resize(count);
  return parts;
}

std::string DriveHostPath(const std::string& name) { return (fs::path(Machine()->folder) / name).string(); }

bool DriveFileExists(const std::string& name) {
  std::error_code ignored;
  return fs::exists(fs::path(Machine()->folder) / name, ignored);
}

void FuzzCheck(bool holds, const char* property) {
  if (holds) return;
  __sanitizer_report_error_summary(("quendix fuzz: property broken: " + std::string(property)).c_str());
  std::abort();
}

}  // namespace quendix
