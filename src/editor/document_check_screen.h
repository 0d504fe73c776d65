// The document checks as the editor screens run them: the notice while they work, the message after.
#pragma once

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// Runs CheckObjectDocument under the "Please wait" notice and, when the document fails, shows
// the state's message in the error box at page level 1. Returns the state: 0 when the document
// may be executed (then nothing was shown).
int ShowObjectDocumentCheck(ObjectDocument& document);

// The same for CheckAnimationDocument, which makes the work directory of config current.
int ShowAnimationDocumentCheck(AnimationDocument& document, const SystemConfig& config);

}  // namespace quendix
