// Execute in the Object Editor: the notice, the graphics screen while the object renders, the
// framed picture until a key, and the report of the processing time or of the error.
#pragma once

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// Renders the document (after it passed its check) and shows the picture until a key; stores it
// with the document. Returns on the text screen of the caller, after the report.
void ExecuteObject(ObjectDocument& document, SystemConfig& config);

}  // namespace quendix
