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
// characters; escapes (see text_escapes.h) keep every byte. A fixed field leaves out the blanks an
// editor's input field puts after its text, and reading it back puts them in again
// (edited_field.h): "description: Hi" and "object part: RING" are the texts as typed in the
// editor. A field that holds anything else is written up to its last non-zero byte, so bytes kept
// after its terminator appear after a "\0" ("Hi\0\x20*10").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "documents/script_document.h"

namespace quendix {

std::string ObjectDocumentText(const ObjectDocument& document);
std::string AnimationDocumentText(const AnimationDocument& document);
std::string FrameDocumentText(const FrameDocument& document);

using AnyDocument = std::variant<ObjectDocument, AnimationDocument, FrameDocument>;

// Where a script line stands in the text: its line (from 1) and the column of its first character
// after "| " (from 1).
struct TextPlace {
  int line = 0;
  int column = 0;
};

// The places of every script line of a parsed text, section by section in document order.
struct DocumentTextLines {
  std::vector<std::vector<TextPlace>> parts;  // object parts, or an animation's objects
  std::vector<int> partLines;                 // the line of each part's "object part:" or "object:"
  std::vector<TextPlace> action, camera, light, frame;
};

// What a reader of a text may ask besides the document.
struct TextParseOptions {
  DocumentTextLines* lines = nullptr;             // receives where each script line stands
  const ColorChart* chartWhenMissing = nullptr;   // the chart of a text that has none (else refused)
};

// Builds the document a text describes, named name. Nothing, with the problem set
// ("line 12: ..."), when the text is not a sound document.
std::optional<AnyDocument> ParseDocumentText(std::string_view text, const std::string& name, std::string& problem,
                                             const TextParseOptions& options = {});

// The header line of each kind, and the file extension that kind is saved under.
inline constexpr const char* kObjectTextHeader = "QUENDIX object document";
inline constexpr const char* kAnimationTextHeader = "QUENDIX animation document";
inline constexpr const char* kFrameTextHeader = "QUENDIX frame document";

}  // namespace quendix
