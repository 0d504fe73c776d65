// Whether the frames of an animation can be rendered apart from each other: what a frame may
// leave behind for the next, read from the token lines of every section that a frame runs.
#pragma once

#include <string>
#include <vector>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "script/token.h"

namespace quendix {

// A frame begins from cleared buffers and a fresh scope for every section, so what it can
// carry to the next frame is only what the statement effects call kEffectsCarriedToNextFrame: the global variables (SET name = ..., name = ...), the random
// numbers (RND, RANDOMIZE, also in a glyph script that PRINT runs), the data files (WRITE; READ
// alone only reads what is there) and a person at DIAGNOSE. A line holding any of them makes the
// frames depend on each other.
struct FrameIndependence {
  bool independent = true;
  // Why not, naming the first such line: "camera details line 5 writes the global variable HEIGHT".
  std::string reason;
};


// Checks the camera and light lines, every object's action lines up to the end marker and the
// object parts of every object file they name, read from the current directory (the work
// directory), and when some line prints text, the glyph scripts of config. An object file that
// cannot be read makes the frames count as dependent (the compile that follows reports the file
// in order).
FrameIndependence CheckFrameIndependence(const AnimationDocument& document, const SystemConfig& config);

}  // namespace quendix
