// The video frame editor file (".WVF"): descriptions and the lines of the frame details.
#pragma once

#include <string_view>

#include "documents/document_records.h"
#include "documents/script_document.h"

namespace quendix {

// As ReadObjectDocument: the document holds its new-document defaults; what is unsound keeps them.
DocumentReadResult ReadFrameDocument(std::string_view path, FrameDocument& document);
bool WriteFrameDocument(std::string_view path, const FrameDocument& document);

}  // namespace quendix
