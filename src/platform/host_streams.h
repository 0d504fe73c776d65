// What the program knows of the streams the host gave it.
#pragma once

namespace quendix {

// True when the standard error stream is a terminal a person reads (not a file or a pipe).
bool StandardErrorIsTerminal();

}  // namespace quendix
