// The clip file QUENDIX.TXT: writing and reading its lines, and the editor's F7 and F8 around them.
#include "editor/clip_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/script_editor_state.h"
#include "platform/dos_files.h"
#include "textui/messages.h"
#include "textui/questions.h"

namespace quendix {

namespace {

// The next line: up to 255 characters and the line end right after them, if there is one.
std::optional<std::string> ReadClipLine(DosFile& file) {
  std::string line;
  char c = 0;
  bool readAny = false;
  while (line.size() < static_cast<std::size_t>(kMaxLineLength) && ReadDosFile(file, &c, 1) == 1) {
    readAny = true;
    if (c == '\n') return line;
    line += c;
  }
  if (!readAny) return std::nullopt;
  if (line.size() == static_cast<std::size_t>(kMaxLineLength) && ReadDosFile(file, &c, 1) == 1 && c != '\n') {
    SeekDosFile(file, -1, SEEK_CUR);  // no line end: the character starts the next line
  }
  return line;
}

std::string TextUpToZero(std::string line) {
  line.resize(strnlen(line.c_str(), line.size()));
  return line;
}

}  // namespace

bool WriteClipFile(std::string_view path, const ScriptLines& lines, int first, int end) {
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Write, true);
  if (!file) return false;
  for (int index = first; index < end; ++index) {
    if (!WriteDosText(*file, lines[index]) || !WriteDosText(*file, "\n")) return false;
  }
  return CloseDosFile(std::move(file));
}

std::optional<ScriptLines> ReadClipFile(std::string_view path, int maxLines) {
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Read, true);
  if (!file) return std::nullopt;
  ScriptLines lines;
  while (static_cast<int>(lines.size()) < maxLines) {
    std::optional<std::string> line = ReadClipLine(*file);
    if (!line) break;
    lines.push_back(TextUpToZero(std::move(*line)));
  }
  CloseDosFile(std::move(file));
  return lines;
}

void StoreToClipFile(SectionEditor& e) {
  const bool block = HasBlock(e);
  if (!AskYes(Question::Confirm, block ? "Store block ? (Y/N)" : "Store editor ? (Y/N)", kAttrMessage, e.page)) return;
  WriteClipFile(kClipFileName, e.lines, block ? e.blockStart : 0, block ? e.blockEnd : LineCount(e));
}

void RecallFromClipFile(SectionEditor& e) {
  if (!OnLine(e)) return;
  if (!AskYes(Question::Confirm, "Recall block ? (Y/N)", kAttrMessage, e.page)) return;
  DropEmptyLinesBelowCursor(e);
  // The whole clip is read before the first line goes in, so running out of memory changes nothing.
  std::optional<ScriptLines> clip = ReadClipFile(kClipFileName, e.maxLines - LineCount(e));
  if (!clip || clip->empty()) return;
  for (std::string& line : *clip) {
    InsertLine(e, CurrentLine(e), std::move(line));
    MoveDown(e);
  }
  e.savedFlag = 0;
}

}  // namespace quendix
