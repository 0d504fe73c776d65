// The blanks an editor leaves in a description after its text, which the text form leaves out.
#pragma once

#include <string_view>

#include "documents/script_document.h"

namespace quendix {

// Every editor edits a description in an input field of 46 cells.
constexpr std::size_t kDescriptionEditWidth = 46;

// The field as an input field leaves typed text: the text (cut to the field), its terminator,
// then blanks up to the edit width, zeros after that.
DescriptionText EditedDescription(std::string_view text);

// The bytes the text form shows for a description: only the text when the field is exactly
// EditedDescription of it; otherwise every byte up to the last one that is not zero, followed by
// a terminator when that has none (so that reading it back does not add the blanks).
std::string DescriptionBytes(const DescriptionText& field);
// The field from the bytes of the text form: a text without a terminator gets the blanks of
// EditedDescription; bytes with one are taken as they are, zeros after them. Bytes beyond the
// field are left out (the caller refuses them).
DescriptionText DescriptionFromBytes(std::string_view bytes);

}  // namespace quendix
