// One run of the script text editor: its view, its block and the operations its keys share.
#pragma once

#include <cstdint>
#include <string>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "editor/script_text_editor.h"

namespace quendix {

enum class BlockState { None, MarkingUp, MarkingDown, Marked };

struct SectionEditor {
  ScriptLines& lines;
  int maxLines;
  ScriptSection kind;
  PartName& name;
  std::int16_t& savedFlag;
  int page;
  SystemConfig& config;
  int top = 0;  // the line shown on the first row; -1 shows the header row there
  int row = 0;  // the cursor's row, 0..35
  BlockState block = BlockState::None;
  int blockStart = 0;  // the block is the lines [blockStart, blockEnd)
  int blockEnd = 0;
  std::string searchText;  // offered again by the next search
};

// Sections 1 and 2 show a header row above their first line.
bool HasHeaderRow(ScriptSection kind);
int FirstTop(const SectionEditor& e);
int CurrentLine(const SectionEditor& e);
int LineCount(const SectionEditor& e);
bool SectionFull(const SectionEditor& e);
bool OnLine(const SectionEditor& e);  // the cursor stands on an existing line

// A block exists while it is being marked and once it is marked.
bool HasBlock(const SectionEditor& e);
bool InBlock(const SectionEditor& e, int index);
void DropBlock(SectionEditor& e);

// The cursor keys: Up and Down as the editor moves them, and the place a found line is shown at
// (row 30 for a line beyond 29, else from the top), with the cursor column at 0.
void MoveUp(SectionEditor& e);
void MoveDown(SectionEditor& e);
void ShowFoundLine(SectionEditor& e, int index);

// Line changes that keep the block on its lines. None of them allocates: the caller builds the
// text first and the section's array holds room for maxLines, so a failure leaves the lines whole.
void InsertLine(SectionEditor& e, int index, std::string&& text);
void RemoveLine(SectionEditor& e, int index);
void SwapLines(SectionEditor& e, int first, int second);
// Removes the empty lines at the end of the section that lie below the cursor.
void DropEmptyLinesBelowCursor(SectionEditor& e);

// Ctrl-PgUp and Ctrl-PgDn; Ctrl-Ins (a copy of the block or the line at the cursor); Ctrl-Del
// with a block.
void MarkUpward(SectionEditor& e);
void MarkDownward(SectionEditor& e);
void CopyAtCursor(SectionEditor& e);
void DeleteBlock(SectionEditor& e);

// F3 and F4.
void SearchSection(SectionEditor& e);
void ReplaceInSection(SectionEditor& e);

// Ctrl-Enter: drops a block, or checks the line at the cursor; false when that line fails and the
// key is to do nothing more. F5: every line checked, the cursor to the first that fails.
bool CtrlEnterGoesOn(SectionEditor& e);
void CheckSection(SectionEditor& e);

// F7 and F8 through the clip file.
void StoreToClipFile(SectionEditor& e);
void RecallFromClipFile(SectionEditor& e);

}  // namespace quendix
