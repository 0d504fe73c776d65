// The part list: a page of named entries that are added, opened in the script text editor, moved,
// copied and deleted.
#include "editor/part_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "core/error_channel.h"
#include "editor/script_text_editor.h"
#include "textui/edit_field.h"
#include "textui/error_report.h"
#include "textui/hint_lines.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/questions.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {

namespace {

// Runs the list page as a loop: every pass redraws the entries, lets the row at the selection take
// a key, and applies that key to the list. The selection runs from 0 to the number of entries,
// where the last value is the empty row for a new entry; a full list has no such row. The caller's
// vector is changed in place, and each change sets savedFlag to 0. Key 0 stands for a pass with
// nothing left to do, and only Esc ends the loop.
constexpr const char* kKeyHints = "02345X";
constexpr int kListPage = 2;
constexpr int kEditorPage = 3;
constexpr int kFirstEntryRow = 10;
constexpr int kNameColumn = 12;

// The state of one run. The references reach the caller's own data, so there is no copy to write
// back at the end. EditPartList fills the first four fields by position, so their order matters.
struct PartList {
  std::vector<ObjectPart>& parts;
  PartListMode mode;
  std::int16_t& savedFlag;
  SystemConfig& config;
  int selection = 0;       // an entry, or the empty row below the last one
  bool ctrlShown = false;  // the selected entry's count in 7Fh while Ctrl is held
};

int Count(const PartList& list) { return static_cast<int>(list.parts.size()); }
bool Full(const PartList& list) { return Count(list) >= kMaxObjectParts; }
bool OnEntry(const PartList& list) { return list.selection < Count(list); }
int NameWidth(const PartList& list) { return list.mode == kPartListObjectParts ? 31 : 8; }

// Reads at most 32 bytes, so a name that fills the array without a closing zero is still handled.
std::string NameOf(const ObjectPart& part) { return std::string(part.name.data(), strnlen(part.name.data(), 32)); }
// Only the first byte decides, so the rest of a separator's name has no effect.
bool IsSeparator(const ObjectPart& part) { return part.name[0] == kSeparatorCharacter; }

// The five blanks from column 7 wipe the count and arrow of the row selected before, and the name
// then starts at column 12. The blank row after the last entry clears what a deleted entry leaves
// there.
void DrawEntries(const PartList& list) {
  const int cells = list.mode == kPartListObjectParts ? 32 : 8;
  for (int i = 0; i < Count(list); ++i) {
    GoTo(7, kFirstEntryRow + i, kAttrPage);
    PutTextPadded("", 5);
    PutTextPadded(NameOf(list.parts[i]), cells);
  }
  GoTo(7, kFirstEntryRow + Count(list), kAttrPage);
  PutTextPadded("", 42);
}

void DrawArrow(int row) {
  GoTo(10, row, kAttrPage);
  PutText("\xC4\x10");
}

// Needs the selection on an entry, because it indexes parts directly. The count takes columns 7 to
// 9 and the arrow 10 and 11, just filling the cells that DrawEntries blanks.
void DrawSelectedCount(const PartList& list) {
  int row = kFirstEntryRow + list.selection;
  GoTo(7, row, list.ctrlShown ? kAttrPageHighlight : kAttrPage);
  PutTextPadded(std::to_string(list.parts[list.selection].lines.size()), 3);
  DrawArrow(row);
}

// The entry's lines in the script text editor on page 3; its header row edits the name.
void OpenEntry(PartList& list, ObjectPart& part) {
  OpenPage(kEditorPage);
  DrawPageTitle(kEditorPage, list.mode == kPartListObjectParts ? "Object part details" : "Action details");
  ScriptSection kind = list.mode == kPartListObjectParts ? kSectionObjectPart : kSectionAnimationObject;
  EditSection(part.lines, kMaxPartLines, kind, part.name, list.savedFlag, kEditorPage, list.config);
  PopWindow();
  // EditSection has put up its own hint lines, so the list's hints must be drawn again.
  DrawHintLines(kKeyHints, "", 0);
}

// The empty row: Enter with a name creates the entry and opens it, Enter alone a separator.
int EditNewEntry(PartList& list) {
  const int row = kFirstEntryRow + Count(list);
  DrawArrow(row);
  PartName name{};
  int kind = list.mode == kPartListObjectParts ? kEditScriptUpper : kEditName;
  int key = EditField(name, kNameColumn, row, NameWidth(list), kind, list.savedFlag);
  // Any other key goes back to ListPass and the typed name is dropped with the local buffer.
  if (key != kKeyEnter) return key;
  ObjectPart part;
  if (name[0] == '\0') {
    std::memset(part.name.data(), kSeparatorCharacter, 3);
  } else {
    part.name = name;
    // The entry is edited before it joins the list, so it appears there only after the script text
    // editor closes.
    OpenEntry(list, part);
  }
  list.parts.push_back(std::move(part));
  list.savedFlag = 0;
  // Enter is used up here. The selection keeps its number, which is now the index of the new
  // entry: with 4 entries it was 4, the empty row, and is now the fifth entry.
  return 0;
}

// An entry: its count and arrow while the key is awaited; Enter opens it unless it separates.
int ReadEntryKey(PartList& list) {
  // A change of the Ctrl state only redraws the count in the other colour; any other result leaves
  // the loop to read the key.
  for (;;) {
    DrawSelectedCount(list);
    int change = WaitWithClock();
    if (change == 1) list.ctrlShown = true;
    if (change == 2) list.ctrlShown = false;
    if (change != 1 && change != 2) break;
  }
  int key = ReadKey();
  ObjectPart& part = list.parts[list.selection];
  if (key == kKeyEnter && !IsSeparator(part)) OpenEntry(list, part);
  // After an entry was opened this still returns Enter, so the Esc that closed the script text
  // editor does not close the list too.
  return key;
}

// In a full list the last entry is the lowest stop, for both End and Down. This keeps ReadEntryKey
// from being called with an index past the end.
void MoveSelection(PartList& list, int key) {
  switch (key) {
    case kKeyHome:
    case kKeyPgUp: list.selection = 0; break;
    case kKeyUp: if (list.selection > 0) --list.selection; break;
    case kKeyEnd:
    case kKeyPgDn: list.selection = Full(list) ? Count(list) - 1 : Count(list); break;
    case kKeyDown:
      if (list.selection < Count(list) && list.selection < kMaxObjectParts - 1) ++list.selection;
      break;
    default: break;
  }
}

void MoveEntry(PartList& list, int key) {
  // A reference, so the selection moves with the swapped entry. MoveSelection ignores the Ctrl
  // keys, so its second call in ListPass does not move it again.
  int& at = list.selection;
  if ((key == kKeyCtrlUp || key == kKeyCtrlLeft) && at > 0 && at < Count(list)) {
    std::swap(list.parts[at], list.parts[at - 1]);
    list.savedFlag = 0;
    MoveSelection(list, kKeyUp);
  }
  if ((key == kKeyCtrlDown || key == kKeyCtrlRight) && at < Count(list) - 1) {
    std::swap(list.parts[at], list.parts[at + 1]);
    list.savedFlag = 0;
    MoveSelection(list, kKeyDown);
  }
}

void CopyEntry(PartList& list) {
  if (!OnEntry(list) || Full(list)) return;
  const ObjectPart& part = list.parts[list.selection];
  if (!AskYes(Question::Confirm, "Copy " + NameOf(part) + " ? (Y/N)", kAttrMessage, kListPage)) return;
  ObjectPart copy = part;  // made whole before it goes in, so running out of memory changes nothing
  // The copy takes the selected index and the original moves down one: copying entry 2 leaves the
  // selection on the copy at 2 and the original at 3.
  list.parts.insert(list.parts.begin() + list.selection, std::move(copy));
  list.savedFlag = 0;
}

void DeleteEntry(PartList& list) {
  if (!OnEntry(list)) return;
  const ObjectPart& part = list.parts[list.selection];
  if (!AskYes(Question::Confirm, "Delete " + NameOf(part) + " ? (Y/N)", kAttrError, kListPage)) return;
  // The selection now stands on the entry that followed, or on the empty row if the last one was
  // deleted.
  list.parts.erase(list.parts.begin() + list.selection);
  list.savedFlag = 0;
}

int ListPass(PartList& list) {
  DrawEntries(list);
  int key = list.selection == Count(list) && !Full(list) ? EditNewEntry(list) : ReadEntryKey(list);
  MoveEntry(list, key);
  MoveSelection(list, key);
  if (key == kKeyIns) CopyEntry(list);
  if (key == kKeyDel) DeleteEntry(list);
  if (key == kKeyIns || key == kKeyDel) list.ctrlShown = false;
  return key;
}

void ReportOutOfMemory(const SystemConfig& config) {
  // Raising and taking the code at once leaves no error pending for later code to find.
  RaiseError(kErrorOutOfMemory);
  ReportError(config, TakePendingError());
}

}  // namespace

int EditPartList(std::vector<ObjectPart>& parts, PartListMode mode, std::string_view title, std::int16_t& savedFlag,
                 SystemConfig& config) {
  PartList list{parts, mode, savedFlag, config};
  // The page is opened before anything can fail, so the caller's PopWindow matches both returns.
  OpenPage(kListPage);
  DrawHintLines(kKeyHints, "", 0);
  DrawPageTitle(kListPage, title);
  try {
    parts.reserve(kMaxObjectParts);  // a new entry or a copy then goes in without allocating the array
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory(config);
    return Count(list);
  }
  int key = 0;
  while (key != kKeyEsc) {
    try {
      key = ListPass(list);
    } catch (const std::bad_alloc&) {
      ReportOutOfMemory(config);
      key = 0;
    }
  }
  return Count(list);
}

}  // namespace quendix
