// How quendix-batch reports an editor file that could not be read whole.
#pragma once

#include <string>

#include "app/batch_command.h"
#include "documents/document_records.h"

namespace quendix {

// What is wrong with a document as read: "it cannot be read", "it is damaged: ..."; empty when
// it was read whole.
std::string DocumentReadProblem(const DocumentReadResult& read);
// True when the document was read whole; otherwise prints "FILE: problem" on stderr.
bool DocumentReadWhole(const BatchFile& file, const DocumentReadResult& read);

}  // namespace quendix
