// libpng's messages kept off stderr: the commands say themselves, naming the file, what failed.
#pragma once

#include <png.h>

namespace quendix {

// Errors end the write through libpng's jump (the caller's setjmp), warnings are dropped.
void KeepPngQuiet(png_structp png);

}  // namespace quendix
