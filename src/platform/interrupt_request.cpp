// The interrupt signal's handler: a flag the work polls, set asynchronously.
#include "platform/interrupt_request.h"

#include <signal.h>

#include <csignal>

namespace quendix {
namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void NoteInterrupt(int) { requested = 1; }

}  // namespace

void InstallInterruptRequest() {
  requested = 0;
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the default action again: a second Ctrl-C ends the program
  sigaction(SIGINT, &action, nullptr);
}

void RemoveInterruptRequest() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

bool InterruptRequested() { return requested != 0; }

}  // namespace quendix
