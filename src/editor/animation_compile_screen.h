// The Animation Editor's compile: the questions about an existing video file, the graphics
// screen while the frames are compiled, and the break or processing report afterwards.
#pragma once

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// Compiles the document (after it passed its check) into its video file in the video directory
// and reports the outcome. Returns on the caller's text screen with the work directory current.
void CompileAnimation(AnimationDocument& document, SystemConfig& config);

}  // namespace quendix
