// The file list of the file chooser: its table of base names and the movement of its 34-row view.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendix {

constexpr int kFileListRows = 34;
constexpr int kFileListCapacity = 500;

// The entry shown on the first row and the selected row (0..33).
struct FileListView {
  int top = 0;
  int row = 0;
};

// The base names of the current directory's files with the extension ("WBJ"), in ascending
// byte order; of more than 500 files the first 500 in that order.
std::vector<std::string> MatchingBaseNames(std::string_view extension);

// Home, Up, Down, PgUp, PgDn and End over count entries; other keys change nothing.
void MoveFileListView(FileListView& view, int key, int count);
// The first entry whose first character is the letter in upper case.
std::optional<int> FirstEntryWithLetter(const std::vector<std::string>& entries, char letter);
// Removes the selected entry from the table and moves the view as the list does after a delete.
void RemoveSelectedEntry(std::vector<std::string>& entries, FileListView& view);

}  // namespace quendix
