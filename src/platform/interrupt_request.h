// Ctrl-C for a program without screens: the interrupt signal only notes that a stop was asked
// for, so long work can end at a point where what it wrote is whole.
#pragma once

namespace quendix {

// Installs the handler of the interrupt signal, with no request noted yet. The first signal is
// noted; a second one ends the program at once, as the signal does by default.
void InstallInterruptRequest();
// Gives the signal its default action back: Ctrl-C ends the program again.
void RemoveInterruptRequest();
// True once an interrupt signal has arrived since the handler was installed.
bool InterruptRequested();

}  // namespace quendix
