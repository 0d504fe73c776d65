// The script text editor under test: keys in, a copy of the screen at every wait, the lines out.
#include "editor/script_editor_harness.h"

#include <cstdio>

#include "frontends/headless/headless_frontend.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {

// Keeps a copy of the 80 by 50 text screen for every wait of the program under test and counts the
// scripted events, so that a test can look up the screen that stood before a given event. SetUp
// installs the observer that fills screens; Type, Key and Ext advance queued by one per event, and
// the lookup holds only while the two stay in step. Run then feeds the queued keys to the editor.
std::uint8_t ScreenCopy::Char(int column, int row) const {
  return cells[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2)];
}

// The attribute byte follows its character: column 12 on row 7 is (6 * 80 + 11) * 2 + 1 = 983.
std::uint8_t ScreenCopy::Attr(int column, int row) const {
  return cells[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2 + 1)];
}

std::string ScreenCopy::Row(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column) text.push_back(static_cast<char>(Char(column, row)));
  return text;
}

std::string ScreenCopy::Message(int pageLevel) const {
  // The box ends at column n + 74 with two blanks after the text; its middle row is n + 40.
  const int row = pageLevel + 40;
  const int last = pageLevel + 72;
  const std::uint8_t attribute = Attr(last, row);
  // For page level 2 this compares columns 74 and 76 of row 42 and wants 0x80 at column 77 of row
  // 43. If either fails, no box is there.
  if (Attr(last + 2, row) != attribute || Attr(last + 3, row + 1) != 0x80) return "";
  int first = last;
  while (first > 1 && Attr(first - 1, row) == attribute) --first;
  std::string text = Row(row, first, last);
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? "" : text.substr(start);
}

void ScriptEditorTest::SetUp() {
  ScreenTest::SetUp();
  ObserveEachWait([this] {
    ScreenCopy copy;
    copy.cells.reserve(8000);
    for (int row = 1; row <= 50; ++row) {
      for (int column = 1; column <= 80; ++column) {
        copy.cells.push_back(CharAt(column, row));
        copy.cells.push_back(AttrAt(column, row));
      }
    }
    screens.push_back(std::move(copy));
  });
}

void ScriptEditorTest::NewRun() {
  // Cleared together with queued, so that marks count from 0 again. The saved flag and the name
  // keep their values; a test resets them itself.
  screens.clear();
  queued = 0;
}

void ScriptEditorTest::Type(const std::string& characters) {
  HeadlessType(characters);
  queued += characters.size();
}

void ScriptEditorTest::Key(std::uint8_t character) {
  HeadlessKey(character);
  ++queued;
}

void ScriptEditorTest::Ext(std::uint8_t scanCode, int times) {
  for (int i = 0; i < times; ++i) {
    HeadlessExtendedKey(scanCode);
    ++queued;
  }
}

int ScriptEditorTest::Run(ScriptLines& lines, ScriptSection kind, int maxLines) {
  // Remembered because StatusLine, called after the run, needs it to choose the row and columns.
  lastKind = kind;
  const int page = kind == kSectionObjectPart || kind == kSectionAnimationObject ? 3 : 2;
  OpenPage(page);
  int count = EditSection(lines, maxLines, kind, name, saved, page, *config);
  PopWindow();
  EXPECT_EQ(HeadlessPendingEvents(), 0u) << "keys were left over";
  EXPECT_EQ(WindowDepth(), 0);
  return count;
}

int ScriptEditorTest::StatusLine(const ScreenCopy& screen) const {
  bool deeper = lastKind == kSectionObjectPart || lastKind == kSectionAnimationObject;
  std::string text = screen.Row(deeper ? 8 : 7, deeper ? 65 : 64, deeper ? 73 : 72);
  int number = 0;
  if (std::sscanf(text.c_str(), "line %d", &number) != 1) return -1;
  return number;
}

ScriptLines NumberedLines(int n) {
  ScriptLines lines;
  for (int i = 1; i <= n; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

}  // namespace quendix
