// The readable text form of the three documents, for editors, git and review.
//
// A document is a header line, "key: value" lines, and sections whose script lines each begin
// with "|" and one blank:
//
//   QUENDIX object document
//   description: A ball on a plane
//   object part: BALL
//   |   LOOP ...
//   action details:
//   | COMPILE BALL
//   color chart:
//     0,0,0 4,4,4 ... (16 entries of red,green,blue a line)
//   picture: 1200 bytes
//     AAFAAA... (the row-encoded data in base64)
//
// Blank lines and lines starting with "#" are ignored. Text is UTF-8 showing the code page 437
// characters; escapes (see text_escapes.h) keep every byte. A fixed field is written up to its last
// non-zero byte, so bytes kept after its terminator appear after a "\0" ("Hi\0\x20*10"). A
// description leaves out the blanks an editor puts after its text, and reading one back puts them
// in again (description_field.h): "description: Hi" is "Hi" as typed in the editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "documents/script_document.h"

namespace quendix {

std::string ObjectDocumentText(const ObjectDocument& document);
std::string AnimationDocumentText(const AnimationDocument& document);
std::string FrameDocumentText(const FrameDocument& document);

using AnyDocument = std::variant<ObjectDocument, AnimationDocument, FrameDocument>;

// Builds the document a text describes, named name. Nothing, with the problem set
// ("line 12: ..."), when the text is not a sound document.
std::optional<AnyDocument> ParseDocumentText(std::string_view text, const std::string& name, std::string& problem);

// The header line of each kind, and the file extension that kind is saved under.
inline constexpr const char* kObjectTextHeader = "QUENDIX object document";
inline constexpr const char* kAnimationTextHeader = "QUENDIX animation document";
inline constexpr const char* kFrameTextHeader = "QUENDIX frame document";

}  // namespace quendix
