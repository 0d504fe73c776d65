// The clip file of the script text editor: lines stored by F7 and recalled by F8, as DOS text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "documents/script_document.h"

namespace quendix {

// Writes the lines [first, end) to path, each followed by a line end, replacing the file only
// once it is complete. False (the old file untouched) when it cannot be written.
bool WriteClipFile(std::string_view path, const ScriptLines& lines, int first, int end);
// Reads up to maxLines lines of path without their line ends. A line longer than 255 characters
// goes on as the next line; a zero byte ends the text of its line. Nothing when the file is missing.
std::optional<ScriptLines> ReadClipFile(std::string_view path, int maxLines);

}  // namespace quendix
