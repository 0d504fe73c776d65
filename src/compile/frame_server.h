// A worker process of a parallel compile: frames rendered as the compile asks for them, each
// sent back compressed.
#pragma once

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// Reads the start message and then frame jobs from standard input until it ends, renders every
// frame of each job in order into a picture of its own, and writes one frame
// message for each to standard output. The document must have passed its checks and be
// prepared, and its frames independent. Returns 0 at the end of the input, 1 when the
// messages are wrong or the output cannot be written.
int ServeFrames(AnimationDocument& document, SystemConfig& config);

}  // namespace quendix
