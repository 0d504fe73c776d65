// How quendix-batch reads a document argument: the editor file or its text form, reported alike.
#pragma once

#include <optional>
#include <string>

#include "app/batch_command.h"
#include "documents/document_records.h"
#include "documents/document_text.h"

namespace quendix {

// What is wrong with a document as read: "it cannot be read", "it is damaged: ..."; empty when
// it was read whole.
std::string DocumentReadProblem(const DocumentReadResult& read);
// True when the document was read whole; otherwise prints "FILE: problem" on stderr.
bool DocumentReadWhole(const BatchFile& file, const DocumentReadResult& read);

// A document argument read whole, or why it could not be.
struct LoadedDocument {
  std::optional<AnyDocument> document;
  DocumentTextLines lines;  // where each script line stands, for a text form
  std::string problem;      // UTF-8, the whole line to print: "File not found: BALL.WBJ", "BALL.WBJ.txt:12: ..."
  bool missing = false;     // the file is not there
};

// Reads the editor file by its extension (.WBJ, .WNM, .WVF), or its text form as pack reads it
// (with chart as the colour chart of a text that has none); a new document gets chart as well.
// Nothing is written.
LoadedDocument LoadDocumentArgument(const BatchFile& file, const ColorChart& chart);
// LoadDocumentArgument that prints the problem; nothing when there is one.
std::optional<AnyDocument> LoadDocumentOrSay(const BatchFile& file, const ColorChart& chart,
                                             DocumentTextLines* lines = nullptr);

}  // namespace quendix
