// The text form of a script number, as PRINT, strings and reports show it.
#pragma once

namespace quendix {

// Seven significant digits: "0.5", "1.5", "100", "1234567", "5e-2", "1.234568e7", "0".
// The text lives in a static buffer that the next call overwrites.
const char* FormatNumber(float x);

}  // namespace quendix
