// The file list's table and the movement rules of its view.
#include "editor/file_list.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "textui/key_codes.h"

namespace quendix {

std::vector<std::string> MatchingBaseNames(std::string_view extension) {
  std::vector<std::string> names = FindDosFiles("*." + std::string(extension));
  // Removes the dot and a three-letter extension: "HOUSE.WBJ" has 9 characters and keeps 5,
  // "HOUSE".
  for (std::string& name : names) name.resize(name.size() >= 4 ? name.size() - 4 : 0);
  std::sort(names.begin(), names.end());  // std::string compares as unsigned bytes
  // Cut after sorting; the other way round, the order in which the files were found would decide
  // which ones are kept.
  if (names.size() > static_cast<std::size_t>(kFileListCapacity)) names.resize(kFileListCapacity);
  return names;
}

namespace {

constexpr int kLastRow = kFileListRows - 1;

void PageDown(FileListView& view, int count) {
  // The last row holds an entry only if top + 33 is below count. With 40 entries and top 0, the
  // first PgDn just moves the selection to row 33.
  if (view.row < kLastRow && view.top < count - kLastRow) {
    view.row = kLastRow;
  } else if (view.row == kLastRow) {
    view.top = view.top <= count - 65 ? view.top + kLastRow : count - kFileListRows;
  } else {
    // The list ends above the last row, so the selection goes to the final entry: with 10 entries
    // and top 0, row 9.
    view.row = count - 1 - view.top;
  }
}

void PageUp(FileListView& view) {
  if (view.row == 0) {
    // A page is 33 entries, one less than the view, so the old first entry stays visible on the
    // last row: top 50 becomes 17. A top below 34 goes straight to 0.
    view.top = view.top < kFileListRows ? 0 : view.top - kLastRow;
  } else {
    view.row = 0;
  }
}

}  // namespace

void MoveFileListView(FileListView& view, int key, int count) {
  switch (key) {
    case kKeyHome: view = FileListView{}; break;
    case kKeyUp:
      if (view.row > 0) --view.row;
      else if (view.top > 0) --view.top;
      break;
    case kKeyPgUp: PageUp(view); break;
    case kKeyEnd: view = count < kFileListRows ? FileListView{0, count - 1} : FileListView{count - kFileListRows, kLastRow}; break;
    case kKeyDown:
      // The limit is tested on the entry, not the row, so a short list stops at its last name. The
      // selection moves down first, and the list scrolls only once row 33 is reached.
      if (view.top + view.row < count - 1) {
        if (view.row < kLastRow) ++view.row;
        else ++view.top;
      }
      break;
    case kKeyPgDn: PageDown(view, count); break;
    default: break;
  }
}

std::optional<int> FirstEntryWithLetter(const std::vector<std::string>& entries, char letter) {
  // Only the typed letter is raised to upper case ("q", 113, becomes "Q", 81). An entry starting
  // with a small letter is not found.
  char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].empty() && entries[i][0] == upper) return static_cast<int>(i);
  }
  return std::nullopt;
}

void RemoveSelectedEntry(std::vector<std::string>& entries, FileListView& view) {
  const int selected = view.top + view.row;
  // Has to be worked out before the erase, while the size still counts the selected entry.
  const bool wasLast = selected == static_cast<int>(entries.size()) - 1;
  entries.erase(entries.begin() + selected);
  if (!wasLast) {
    // Scrolling back by one keeps the row and selects the entry before the deleted one. With top 0
    // nothing moves, and the next entry slides under the selection.
    if (view.top > 0) --view.top;
  } else if (view.row > 0) {
    --view.row;
  } else if (view.top > 0) {
    --view.top;  // the row cannot go above the first: the list moves instead
  }
}

}  // namespace quendix
