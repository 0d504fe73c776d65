// The file chooser: a name field over the darkened page, and the list of matching files.
#pragma once

#include <string>
#include <string_view>

namespace quendix {

// The dialog over the current directory; extension without the dot ("WBJ", "VDO"). Returns the
// typed or picked base name, or an empty name when the user left with Esc.
std::string ChooseFile(std::string_view title, std::string_view extension);
// The list of the current directory's files with the extension, at columns 62..72, rows 6..42:
// returns the picked base name, or an empty one on Esc or when no file matches. Del deletes the
// selected file after its question, a video file (extension starting with "V") with its ".VAR".
std::string ListFiles(std::string_view extension);

}  // namespace quendix
