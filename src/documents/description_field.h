// The blanks an editor leaves in a description after its text, which the text form leaves out.
#pragma once

#include <string_view>

#include "documents/edited_field.h"
#include "documents/script_document.h"

namespace quendix {

// The field as the 46-cell input field of every editor leaves typed text (EditedField).
DescriptionText EditedDescription(std::string_view text);
// The bytes the text form shows for a description (ShownFieldBytes).
std::string DescriptionBytes(const DescriptionText& field);
// The field from the bytes of the text form (FieldFromShownBytes).
DescriptionText DescriptionFromBytes(std::string_view bytes);

}  // namespace quendix
