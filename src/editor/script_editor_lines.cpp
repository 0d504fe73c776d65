// The script text editor's view and line changes: cursor moves, and lines that carry the block along.
#include <utility>

#include "editor/script_editor_state.h"
#include "textui/edit_field.h"

namespace quendix {

// Keeps the cursor and the block consistent while the view moves and lines come and go. The cursor
// is stored as top plus row, and their sum is the line index, with -1 for the header row.
// InsertLine and RemoveLine shift the block's bounds with its lines, so callers should not change
// the array's length directly while a block is in use.
bool HasHeaderRow(ScriptSection kind) { return kind == kSectionObjectPart || kind == kSectionAnimationObject; }

int FirstTop(const SectionEditor& e) { return HasHeaderRow(e.kind) ? -1 : 0; }

int CurrentLine(const SectionEditor& e) { return e.top + e.row; }

int LineCount(const SectionEditor& e) { return static_cast<int>(e.lines.size()); }

bool SectionFull(const SectionEditor& e) { return LineCount(e) >= e.maxLines; }

bool OnLine(const SectionEditor& e) { return CurrentLine(e) >= 0 && CurrentLine(e) < LineCount(e); }

bool HasBlock(const SectionEditor& e) { return e.block != BlockState::None; }

bool InBlock(const SectionEditor& e, int index) {
  return HasBlock(e) && index >= e.blockStart && index < e.blockEnd;
}

// The bounds keep their old values, so they mean something only while HasBlock is true.
void DropBlock(SectionEditor& e) { e.block = BlockState::None; }

void MoveUp(SectionEditor& e) {
  if (e.row > 0) {
    --e.row;
  } else if (e.top > FirstTop(e)) {
    --e.top;
  }
}

// The cursor may go one past the last line, where a new one is typed, but not past index maxLines
// - 1.
void MoveDown(SectionEditor& e) {
  int current = CurrentLine(e);
  if (current >= LineCount(e) || current >= e.maxLines - 1) return;
  if (e.row < kEditorRows - 1) {
    ++e.row;
  } else {
    ++e.top;
  }
}

void ShowFoundLine(SectionEditor& e, int index) {
  constexpr int kFoundRow = 30;
  if (index >= kFoundRow) {
    e.top = index - kFoundRow;
    e.row = kFoundRow;
  } else {
    e.top = 0;
    e.row = index;
  }
  TheEditFieldState().cursor = 0;
  TheEditFieldState().offset = 0;
}

// With the block [3, 6), inserting at 3 gives [4, 7), at 4 gives [3, 7), and at 6 leaves it alone.
void InsertLine(SectionEditor& e, int index, std::string&& text) {
  e.lines.insert(e.lines.begin() + index, std::move(text));
  // The block's indices follow its lines: lines at or after index moved down.
  if (e.blockStart >= index) ++e.blockStart;
  if (e.blockEnd > index) ++e.blockEnd;
}

void RemoveLine(SectionEditor& e, int index) {
  e.lines.erase(e.lines.begin() + index);
  if (e.blockStart > index) --e.blockStart;
  if (e.blockEnd > index) --e.blockEnd;
}

void SwapLines(SectionEditor& e, int first, int second) { std::swap(e.lines[first], e.lines[second]); }

void DropEmptyLinesBelowCursor(SectionEditor& e) {
  while (LineCount(e) - 1 > CurrentLine(e) && e.lines.back().empty()) RemoveLine(e, LineCount(e) - 1);
}

}  // namespace quendix
