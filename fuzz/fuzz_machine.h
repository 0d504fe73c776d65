// The machine every fuzz target runs on: a temporary drive C:, the headless front-end, reset state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/system_config.h"

namespace quendix {

// Prepares the process once (a fresh temporary folder mounted as C:, removed at exit; the
// headless front-end; ExitProgram throwing ProgramExit), then, for every input, empties the
// drive to hold only WORK and VIDEO, resets every program-wide record and makes C:\ current.
// Every wait for a key gets Esc, and so does every poll after five seconds. Returns a
// configuration with the shipped settings and an allocated chart.
SystemConfig& StartFuzzInput();
// The same for a target that touches no file: the drive is left as it is, which is much faster.
SystemConfig& StartFuzzLine();

// Writes bytes as a file of drive C: (a path relative to its root, "WORK/FUZZ.WBJ").
void WriteDriveFile(const std::string& name, std::string_view bytes);
// The bytes of a file of drive C:; empty when it is missing.
std::string ReadDriveFile(const std::string& name);
// The host path of a file of drive C: (a path relative to its root), as a command line names it.
std::string DriveHostPath(const std::string& name);
// Whether drive C: has the file.
bool DriveFileExists(const std::string& name);

// The input as text (bytes kept as they are).
inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits input into count parts at the separator line "\n--part--\n", so that a corpus file of a
// target that reads several files is those files joined with it; missing parts are empty.
inline constexpr std::string_view kPartSeparator = "\n--part--\n";
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count);

// Types the first most bytes of keys as key presses: a byte 0 followed by another is that
// extended key (its scan code), every other byte a key of its own.
void TypeInputKeys(std::string_view keys, std::size_t most);

// Ends the run with a message when a property of the code under test does not hold; libFuzzer
// keeps the input as a crash. The message goes where the sanitizers report, which stays open
// when a target that prints runs with its stderr closed (-close_fd_mask=3).
void FuzzCheck(bool holds, const char* property);

}  // namespace quendix
