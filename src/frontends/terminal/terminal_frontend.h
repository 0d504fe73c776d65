// The terminal front-end: the 80 x 50 screen in a terminal of at least that size, keys and mouse from it.
#pragma once

#include <string>

namespace quendix {

// Takes over the terminal on standard input and output (raw mode, alternate screen, hidden
// cursor, mouse reports) and makes it the active front-end. The terminal is given back on every
// way out: ShutdownFrontend, normal exit, a fatal signal. False, with the reason in whyNot,
// when there is no terminal or it has fewer than 80 x 50 cells.
bool StartTerminalFrontend(std::string& whyNot);

}  // namespace quendix
