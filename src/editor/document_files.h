// Loading and saving the three editor files with the chooser, their questions and notices.
#pragma once

#include <memory>

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// Each load: the work directory, the chooser, then the document of the chosen name (a new one
// when it has no file), with page 1 opened for the editor screen, which closes it when it ends.
// Null when the user left the chooser with Esc. A file that cannot be read or is no editor file
// of the kind is reported and the chooser comes back; one that is damaged is loaded as far as it
// is sound, and the user is told so.
std::unique_ptr<ObjectDocument> LoadObjectFile(SystemConfig& config);
std::unique_ptr<AnimationDocument> LoadAnimationFile(SystemConfig& config);
std::unique_ptr<FrameDocument> LoadFrameFile(SystemConfig& config);

// Each save: the question when Prompt on save is "Y" (Esc, "N" and "n" return without writing),
// the saving notice, the file; returns the answer key. An empty name becomes "NONAME". A file
// that cannot be written is reported, the saved flag stays 0 and Esc is returned, so that the
// editor stays open with the user's work.
int SaveObjectFile(SystemConfig& config, ObjectDocument& document);
int SaveAnimationFile(SystemConfig& config, AnimationDocument& document);
int SaveFrameFile(SystemConfig& config, FrameDocument& document);

}  // namespace quendix
