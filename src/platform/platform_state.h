// Resetting the emulated PC to its state at power-on.
#pragma once

namespace quendix {

// The display, the console, the mouse driver and the playback timer as at power-on (no tick
// handler). The drives, the front-end and the test hooks of the clocks stay: the program or the
// test has chosen them.
void ResetPlatformState();

}  // namespace quendix
