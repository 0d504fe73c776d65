// The script text editor: the screen, the editing of the row under the cursor and the key table.
#include "editor/script_text_editor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "core/error_channel.h"
#include "editor/script_editor_state.h"
#include "textui/edit_field.h"
#include "textui/error_report.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/text_screen.h"

namespace quendix {

namespace {

constexpr const char* kKeyHints = "13786X";
constexpr const char* kFunctionKeys = "1357";

constexpr int kPageStep = kEditorRows - 1;

// Where the rows are: sections with a header row sit one page deeper, a cell further in.
int TextColumn(const SectionEditor& e) { return HasHeaderRow(e.kind) ? 6 : 5; }
int FirstTextRow(const SectionEditor& e) { return HasHeaderRow(e.kind) ? 10 : 9; }

std::string_view NameText(const PartName& name) {
  return std::string_view(name.data(), strnlen(name.data(), name.size()));
}

void DrawStatus(const SectionEditor& e) {
  bool deeper = HasHeaderRow(e.kind);
  GoTo(deeper ? 65 : 64, deeper ? 8 : 7, kAttrPage);
  PutText("line ");
  PutNumber(static_cast<std::int16_t>(CurrentLine(e) + 1));
  PutChar(0xC4);
}

void DrawHeaderRow(const SectionEditor& e, int screenRow) {
  bool part = e.kind == kSectionObjectPart;
  GoTo(TextColumn(e), screenRow, kAttrPageHighlight);
  PutText(part ? "Part: " : "Object: ");
  SetAttribute(kAttrPage);
  PutTextPadded(NameText(e.name), part ? 66 : 64);
}

void Redraw(const SectionEditor& e) {
  DrawStatus(e);
  const int offset = TheEditFieldState().offset;
  for (int k = 0; k < kEditorRows; ++k) {
    int index = e.top + k;
    int screenRow = FirstTextRow(e) + k;
    if (index < 0) {
      DrawHeaderRow(e, screenRow);
      continue;
    }
    GoTo(TextColumn(e), screenRow, InBlock(e, index) ? kAttrPageHighlight : kAttrPage);
    if (index < LineCount(e)) {
      PutTextFrom(e.lines[index], offset);
    } else {
      PutTextPadded("", kScriptLineCells);
    }
  }
}

void ResetFieldColumn() {
  TheEditFieldState().cursor = 0;
  TheEditFieldState().offset = 0;
}

int EditHeaderRow(SectionEditor& e) {
  int key = e.kind == kSectionObjectPart
                ? EditField(e.name, 12, FirstTextRow(e), 31, kEditScriptUpper, e.savedFlag)
                : EditField(e.name, 14, FirstTextRow(e), 8, kEditName, e.savedFlag);
  ResetFieldColumn();
  return key;
}

// Enter on a line: the text from the cursor on becomes the next line.
void SplitLine(SectionEditor& e, int index, std::string_view text) {
  std::size_t at = std::min(static_cast<std::size_t>(std::max(TheEditFieldState().cursor, 0)), text.size());
  std::string head(text.substr(0, at));
  std::string tail(text.substr(at));
  e.lines[index] = std::move(head);
  InsertLine(e, index + 1, std::move(tail));
  e.savedFlag = 0;
  ResetFieldColumn();
}

// Del at the end of a line: the next line is joined to it, the result cut at 255 characters.
void JoinNextLine(SectionEditor& e, int index, std::string_view text) {
  std::string joined(text);
  joined.append(e.lines[index + 1], 0, kMaxLineLength - std::min<std::size_t>(joined.size(), kMaxLineLength));
  e.lines[index] = std::move(joined);
  RemoveLine(e, index + 1);
  e.savedFlag = 0;
}

// An existing line in the 256-byte work buffer; what the key that ended the edit does to it.
int EditExistingLine(SectionEditor& e) {
  const int index = CurrentLine(e);
  std::array<char, kMaxLineLength + 1> buffer{};
  e.lines[index].copy(buffer.data(), kMaxLineLength);
  std::int16_t unchanged = 1;
  int key = EditField(buffer.data(), TextColumn(e), FirstTextRow(e) + e.row, kMaxLineLength, kEditScriptLine,
                      unchanged);
  std::string_view text(buffer.data());
  if (key == kKeyEnter && !SectionFull(e)) {
    SplitLine(e, index, text);
  } else if (key == kKeyDel && index + 1 < LineCount(e)) {
    JoinNextLine(e, index, text);
  } else if (key == kKeyCtrlDel && !HasBlock(e)) {
    RemoveLine(e, index);
    e.savedFlag = 0;
  } else if (unchanged == 0) {
    e.lines[index].assign(text);  // a line the field did not change keeps its text as it was
    e.savedFlag = 0;
  }
  return key;
}

// The row after the last line: what is typed there, even nothing, becomes a new last line.
int EditNewLastLine(SectionEditor& e) {
  std::array<char, kMaxLineLength + 1> buffer{};
  std::int16_t unchanged = 1;
  int key = EditField(buffer.data(), TextColumn(e), FirstTextRow(e) + e.row, kMaxLineLength, kEditScriptLine,
                      unchanged);
  InsertLine(e, LineCount(e), std::string(buffer.data()));
  if (unchanged == 0) e.savedFlag = 0;
  if (key == kKeyEnter) ResetFieldColumn();
  return key;
}

int EditRowUnderCursor(SectionEditor& e) {
  int current = CurrentLine(e);
  if (current < 0) return EditHeaderRow(e);
  if (current < LineCount(e)) return EditExistingLine(e);
  if (current == LineCount(e) && !SectionFull(e)) return EditNewLastLine(e);
  return ReadKey();
}

void CtrlEnd(SectionEditor& e) {
  int n = LineCount(e);
  if (n >= kEditorRows) {
    e.top = n - kEditorRows;
    e.row = kEditorRows - 1;
  } else if (HasHeaderRow(e.kind)) {
    e.top = -1;
    e.row = n;
  } else {
    e.top = 0;
    e.row = std::max(n - 1, 0);
  }
}

void PageUp(SectionEditor& e) {
  if (e.row > 0) {
    e.row = 0;
  } else if (e.top > kPageStep - 1) {
    e.top -= kPageStep;
  } else {
    e.top = FirstTop(e);
  }
}

void PageDown(SectionEditor& e) {
  int n = LineCount(e);
  if (n < kEditorRows) {
    CtrlEnd(e);
  } else if (e.row < kEditorRows - 1) {
    e.row = e.top < n - kPageStep ? kEditorRows - 1 : n - e.top - 1;
  } else if (e.top < n - 2 * kPageStep) {
    e.top += kPageStep;
  } else {
    e.top = n - kEditorRows;
  }
}

void MoveLineUp(SectionEditor& e) {
  int current = CurrentLine(e);
  if (current <= 0 || current >= LineCount(e)) return;
  SwapLines(e, current, current - 1);
  DropBlock(e);
  e.savedFlag = 0;
  MoveUp(e);
}

void MoveLineDown(SectionEditor& e) {
  int current = CurrentLine(e);
  if (current < 0 || current >= LineCount(e) - 1) return;
  SwapLines(e, current, current + 1);
  DropBlock(e);
  e.savedFlag = 0;
  MoveDown(e);
}

void InsertEmptyLine(SectionEditor& e) {
  int current = CurrentLine(e);
  if (current < 0 || SectionFull(e)) return;
  InsertLine(e, std::min(current, LineCount(e)), std::string());
  e.savedFlag = 0;
}

// F1: the help viewer one page deeper than the editor, then the hint lines again.
void ShowHelp(SectionEditor& e) {
  HelpViewer(e.config, e.page + 1);
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
}

// The block and line keys, in the order the editor tests them; one key may do several steps.
void HandleBlockKeys(SectionEditor& e, int key) {
  if (key == kKeyCtrlUp) MoveLineUp(e);
  if (key == kKeyCtrlDown) MoveLineDown(e);
  if (key == kKeyCtrlIns && OnLine(e)) CopyAtCursor(e);
  if (key == kKeyCtrlDel && HasBlock(e)) DeleteBlock(e);
  if (key == kKeyCtrlPgUp || key == kKeyAltPgUp) {
    MarkUpward(e);
  } else if (key == kKeyCtrlPgDn || key == kKeyAltPgDn) {
    MarkDownward(e);
  } else if (e.block == BlockState::MarkingUp || e.block == BlockState::MarkingDown) {
    e.block = BlockState::Marked;
  }
}

void HandleMoveKeys(SectionEditor& e, int key) {
  switch (key) {
    case kKeyCtrlHome:
      e.top = FirstTop(e);
      e.row = 0;
      break;
    case kKeyUp: MoveUp(e); break;
    case kKeyPgUp: PageUp(e); break;
    case kKeyCtrlEnd: CtrlEnd(e); break;
    case kKeyDown:
    case kKeyEnter:
    case kKeyCtrlEnter: MoveDown(e); break;
    case kKeyPgDn: PageDown(e); break;
    default: break;
  }
}

void HandleFunctionKeys(SectionEditor& e, int key) {
  switch (key) {
    case kKeyIns: InsertEmptyLine(e); break;
    case kKeyF1: ShowHelp(e); break;
    case kKeyF3: SearchSection(e); break;
    case kKeyF4: ReplaceInSection(e); break;
    case kKeyF5: CheckSection(e); break;
    case kKeyF7: StoreToClipFile(e); break;
    case kKeyF8: RecallFromClipFile(e); break;
    default: break;
  }
}

// One pass: the row under the cursor is edited, then its key handled. Returns the key.
int EditorPass(SectionEditor& e) {
  DiscardWaitingKeys();
  Redraw(e);
  int key = EditRowUnderCursor(e);
  if (key == kKeyCtrlEnter && !CtrlEnterGoesOn(e)) return key;
  HandleBlockKeys(e, key);
  HandleMoveKeys(e, key);
  HandleFunctionKeys(e, key);
  return key;
}

// Raises "Out of memory" and shows it: the operation that ran out left the lines as they were.
void ReportOutOfMemory(const SectionEditor& e) {
  RaiseError(kErrorOutOfMemory);
  int code = TakePendingError();
  ReportError(e.config, code);
}

void DropTrailingEmptyLines(SectionEditor& e) {
  while (!e.lines.empty() && e.lines.back().empty()) e.lines.pop_back();
}

}  // namespace

int EditSection(ScriptLines& lines, int maxLines, ScriptSection kind, PartName& name, std::int16_t& savedFlag,
                int page, SystemConfig& config) {
  SectionEditor e{lines, std::max(maxLines, static_cast<int>(lines.size())), kind, name, savedFlag, page, config};
  const std::size_t linesAtStart = lines.size();
  try {
    lines.reserve(static_cast<std::size_t>(e.maxLines));  // later inserts then never allocate the array
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory(e);
    return static_cast<int>(lines.size());
  }
  e.top = FirstTop(e);
  ResetFieldColumn();
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  int key = 0;
  while (key != kKeyEsc) {
    try {
      key = EditorPass(e);
    } catch (const std::bad_alloc&) {
      ReportOutOfMemory(e);
      key = 0;
    }
  }
  // Empty lines the cursor left behind at the end are dropped; they count as a change only when
  // the section had them before.
  DropTrailingEmptyLines(e);
  if (lines.size() < linesAtStart) savedFlag = 0;
  return static_cast<int>(lines.size());
}

}  // namespace quendix
