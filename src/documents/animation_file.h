// The animation file (".WNM"): video name, header, object actions, camera and light details, chart.
#pragma once

#include <string_view>

#include "documents/document_records.h"
#include "documents/script_document.h"

namespace quendix {

// As ReadObjectDocument: the document holds its new-document defaults; what is unsound keeps them.
DocumentReadResult ReadAnimationDocument(std::string_view path, AnimationDocument& document);
bool WriteAnimationDocument(std::string_view path, const AnimationDocument& document);

}  // namespace quendix
