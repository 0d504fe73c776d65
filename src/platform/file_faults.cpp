// The fault switch, read once from the environment.
#include "platform/file_faults.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quendix {
namespace {

// Decides, for each file step reported to it, whether that step goes ahead, fails or ends the
// process. The first use of State builds the shared switch from the environment; NextFileStep then
// counts steps against it, and ArmFileFault can replace it at run time. The caller carries out the
// answer itself.
struct FaultSwitch {
  bool armed = false;
  FileStep step = FileStep::kWrite;
  long at = 0;
  FileFault action = FileFault::kNone;
};

// Sets armed last, so a missing part or an unknown word leaves the switch disarmed. "write:3:fail"
// has colons at 5 and 7, so at becomes 3.
FaultSwitch ReadSwitch() {
  FaultSwitch fault;
  const char* text = std::getenv("QUENDIX_FILE_FAULT");
  if (text == nullptr) return fault;
  const std::string value = text;
  const std::size_t first = value.find(':');
  const std::size_t second = value.find(':', first == std::string::npos ? first : first + 1);
  if (first == std::string::npos || second == std::string::npos) return fault;
  const std::string step = value.substr(0, first);
  const std::string action = value.substr(second + 1);
  fault.at = std::strtol(value.substr(first + 1, second - first - 1).c_str(), nullptr, 10);
  if (step == "write") fault.step = FileStep::kWrite;
  else if (step == "rename") fault.step = FileStep::kRename;
  else if (step == "sync") fault.step = FileStep::kSync;
  else return fault;
  if (action == "fail") fault.action = FileFault::kFail;
  else if (action == "end") fault.action = FileFault::kEnd;
  else return fault;
  fault.armed = fault.at > 0;
  return fault;
}

struct FaultState {
  FaultSwitch fault = ReadSwitch();
  std::atomic<long> count{0};  // the steps of the armed kind so far
};

FaultState& State() {
  static FaultState state;
  return state;
}

}  // namespace

FileFault NextFileStep(FileStep step) {
  FaultState& state = State();
  if (!state.fault.armed || step != state.fault.step) return FileFault::kNone;
  // The count runs on past at, so the action is given once: with at 3, the fourth step goes ahead
  // again.
  return ++state.count == state.fault.at ? state.fault.action : FileFault::kNone;
}

void ArmFileFault(FileStep step, long at, FileFault action) {
  FaultState& state = State();
  state.fault = FaultSwitch{at > 0 && action != FileFault::kNone, step, at, action};
  state.count = 0;
}

void EndProcessAbruptly() {
  kill(getpid(), SIGKILL);
  // Reached only if kill returns; 137 is 128 + 9, a shell's status for SIGKILL.
  _exit(137);
}

}  // namespace quendix
