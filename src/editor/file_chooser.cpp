// The file chooser dialog and its file list.
#include "editor/file_chooser.h"

#include "editor/file_list.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "textui/edit_field.h"
#include "textui/hint_lines.h"
#include "textui/keyboard.h"
#include "textui/questions.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {

namespace {

constexpr TextRect kChooserArea{1, 5, 76, 43};
constexpr TextRect kChooserBox{16, 8, 58, 14};
constexpr TextRect kListBox{62, 6, 72, 42};
constexpr int kListColumn = 63;
constexpr int kListFirstRow = 7;
constexpr int kListQuestionRow = 41;
constexpr int kMaxDirectoryChars = 31;

void DarkenArea(const TextRect& area) {
  for (int row = area.firstRow; row <= area.lastRow; ++row) {
    for (int column = area.firstColumn; column <= area.lastColumn; ++column) SetCellAttribute(column, row, kAttrShadow);
  }
}

// The current drive and directory with a closing "\", as the dialog shows it.
std::string ShownDirectory() {
  std::string directory = CurrentDirectory().substr(0, kMaxDirectoryChars);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

void DrawList(const std::vector<std::string>& entries, const FileListView& view) {
  for (int row = 0; row < kFileListRows; ++row) {
    std::size_t entry = static_cast<std::size_t>(view.top + row);
    GoTo(kListColumn, kListFirstRow + row, row == view.row ? kAttrPageHighlight : kAttrPage);
    PutTextPadded(entry < entries.size() ? entries[entry] : "", 8);
  }
  GoTo(kListColumn, kListQuestionRow, kAttrPage);
  PutTextPadded("", 9);
}

// A key of the list: movement keys come as scan codes (extended), letters as characters, and the
// two share their codes ("P" is 80, as Down is), so the list keeps them apart.
struct ListKey {
  int code = 0;
  bool extended = false;
};

// Waits with the clock, then one key read raw: the mouse moves and Enter as the list takes them.
ListKey ReadListKey() {
  while (!KeyWaiting()) WaitWithClock();
  int key = ReadRawKey();
  switch (key) {
    case 0: return {ReadRawKey(), true};
    case kMouseUp: return {kKeyUp, true};
    case kMouseLeft: return {kKeyLeft, true};
    case kMouseRight: return {kKeyRight, true};
    case kMouseDown: return {kKeyDown, true};
    case kMouseLeftButton: return {kKeyEnter, false};
    default: return {key, false};
  }
}

bool IsLetter(int key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

// Del: the question, then the file (and a video's ".VAR") and its entry go.
void AskToDelete(std::vector<std::string>& entries, FileListView& view, std::string_view extension) {
  GoTo(kListColumn, kListQuestionRow, kAttrError);
  PutText(" Delete ?");
  if (!AnswersYes(Question::Confirm, ReadKey())) return;
  const std::string& name = entries[static_cast<std::size_t>(view.top + view.row)];
  DeleteDosFile(name + "." + std::string(extension));  // a failure is not reported; the entry goes
  if (!extension.empty() && (extension[0] == 'V' || extension[0] == 'v')) DeleteDosFile(name + ".VAR");
  RemoveSelectedEntry(entries, view);
}

}  // namespace

std::string ListFiles(std::string_view extension) {
  std::vector<std::string> entries = MatchingBaseNames(extension);
  if (entries.empty()) return "";
  FillBox(kListBox, kAttrPage);
  DrawFrame(kListBox, kAttrPage);
  DrawHintLines("02ABX", "", 0);
  FileListView view;
  for (;;) {
    DiscardWaitingKeys();
    DrawList(entries, view);
    ListKey key = ReadListKey();
    if ((key.code == kKeyEsc && !key.extended) || entries.empty()) return "";
    if (!key.extended && IsLetter(key.code)) {
      if (auto first = FirstEntryWithLetter(entries, static_cast<char>(key.code))) view = FileListView{*first, 0};
    }
    if (key.extended) MoveFileListView(view, key.code, static_cast<int>(entries.size()));
    if (key.extended && key.code == kKeyDel) AskToDelete(entries, view, extension);
    if (key.code == kKeyEnter && !key.extended) {
      DiscardWaitingKeys();
      return entries[static_cast<std::size_t>(view.top + view.row)];
    }
  }
}

std::string ChooseFile(std::string_view title, std::string_view extension) {
  std::string name;
  PushWindow(kChooserArea);
  DarkenArea(kChooserArea);
  FillBox(kChooserBox, kAttrPage);
  DrawFrame(kChooserBox, kAttrPage);
  GoTo(37 - static_cast<int>(title.size()) / 2, 10, kAttrPageHighlight);
  PutText(title);
  const std::string directory = ShownDirectory();
  const int length = static_cast<int>(directory.size());
  GoTo(33 - (length - length / 2), 12, kAttrPage);
  PutText(directory);
  std::int16_t unused = 1;
  int key = 0;
  do {
    DrawHintLines("LX", "", 0);
    key = EditField(name, 33 + length / 2, 12, 8, kEditName, unused);
    if (key == kKeyEnter && name.empty()) {
      PushWindow(kListBox);
      name = ListFiles(extension);
      PopWindow();
    }
  } while (name.empty() && key != kKeyEsc);
  if (key == kKeyEsc) name.clear();
  PopWindow();
  return name;
}

}  // namespace quendix
