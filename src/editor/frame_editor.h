// The Video Frame Editor: the screen behind the third main-menu item.
#pragma once

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// Loads a frame editor document through the chooser and edits it until the user leaves.
void FrameEditor(SystemConfig& config);

// F8: checks every line, then runs the frame details on the graphics screen and reports the
// processing time, or the error or interruption that stopped them. The document is not changed.
void ExecuteFrameDocument(SystemConfig& config, const FrameDocument& document);

}  // namespace quendix
