// The script text editor's blocks: marking up and down, copying at the cursor, deleting with a question.
#include <algorithm>
#include <vector>

#include "editor/script_editor_state.h"
#include "textui/messages.h"
#include "textui/questions.h"

namespace quendix {

void MarkUpward(SectionEditor& e) {
  if (!OnLine(e)) return;
  int current = CurrentLine(e);
  if (e.block == BlockState::MarkingUp) {
    e.blockStart = current;
  } else {
    e.blockStart = current;
    e.blockEnd = current + 1;
    e.block = BlockState::MarkingUp;
  }
  MoveUp(e);
}

void MarkDownward(SectionEditor& e) {
  if (!OnLine(e)) return;
  int current = CurrentLine(e);
  if (e.block == BlockState::MarkingDown) {
    e.blockEnd = current + 1;
  } else {
    e.blockStart = current;
    e.blockEnd = current + 1;
    e.block = BlockState::MarkingDown;
  }
  MoveDown(e);
}

void CopyAtCursor(SectionEditor& e) {
  DropEmptyLinesBelowCursor(e);
  const int current = CurrentLine(e);
  const bool block = HasBlock(e);
  if (block && current >= e.blockStart && current < e.blockEnd) return;
  int first = block ? e.blockStart : current;
  int count = block ? e.blockEnd - e.blockStart : 1;
  count = std::min(count, e.maxLines - LineCount(e));
  if (count <= 0) return;
  // Every copy is made before the first goes in, so running out of memory changes nothing.
  std::vector<std::string> copies(e.lines.begin() + first, e.lines.begin() + first + count);
  for (std::string& copy : copies) {
    InsertLine(e, CurrentLine(e), std::move(copy));
    MoveDown(e);
  }
  e.savedFlag = 0;
}

void DeleteBlock(SectionEditor& e) {
  if (!AskYes(Question::Confirm, "Delete block ? (Y/N)", kAttrError, e.page)) return;
  const int first = e.blockStart;
  const int count = e.blockEnd - e.blockStart;
  for (int k = 0; k < count; ++k) {
    RemoveLine(e, first);
    if (CurrentLine(e) > first) MoveUp(e);
  }
  DropBlock(e);
  if (count > 0) e.savedFlag = 0;
}

}  // namespace quendix
