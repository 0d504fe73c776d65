// Editor files and their text form beside them: NAME.WBJ.txt is read where NAME.WBJ is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "documents/document_records.h"
#include "documents/document_text.h"
#include "documents/script_document.h"

namespace quendix {

// What the name of a text form adds to the name of its editor file.
inline constexpr std::string_view kTextFormSuffix = ".txt";

// The host path of the text form beside the editor file at dosPath ("BALL.WBJ.txt"), when there is one.
std::optional<std::string> TextFormBeside(std::string_view dosPath);

// Reads a text form file as pack does, the document named name; nothing with the problem set
// ("it cannot be read", "line 12: ...") when it is no sound document.
std::optional<AnyDocument> ReadTextFormFile(const std::string& hostPath, const std::string& name, std::string& problem,
                                            const TextParseOptions& options = {});

// Whether the object file at dosPath (NAME.WBJ) or its text form is there.
bool ObjectFileOrTextExists(std::string_view dosPath);

// ReadObjectFileParts of the object file, or, when only its text form is there, the descriptions and
// parts of that text (NotADocument with the problem when the text is no sound object document).
// The editor file wins when both are there: it is the one the environment edits.
DocumentReadResult ReadObjectPartsEitherForm(std::string_view dosPath, ObjectDocument& document);

}  // namespace quendix
