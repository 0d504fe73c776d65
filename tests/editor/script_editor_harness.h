// The script text editor under test: scripted keys, one screen kept for every wait, the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "documents/script_document.h"
#include "editor/script_text_editor.h"
#include "harness/screen_harness.h"

namespace quendix {

// Text memory as it stood while the program waited for one scripted event.
struct ScreenCopy {
  std::vector<std::uint8_t> cells;  // character, attribute, row by row
  std::uint8_t Char(int column, int row) const;
  std::uint8_t Attr(int column, int row) const;
  std::string Row(int row, int first = 1, int last = 80) const;
  // The text of the message box of a page level (its middle row), "" when none is there.
  std::string Message(int pageLevel) const;
};

class ScriptEditorTest : public ScreenTest {
 protected:
  void SetUp() override;

 public:
  // Scripted events; each returns nothing, Next() is the index of the event queued next, so
  // screens[Next()] (taken after the run) is the screen the user saw right before it.
  void Type(const std::string& characters);
  void Key(std::uint8_t character);
  void Ext(std::uint8_t scanCode, int times = 1);
  std::size_t Next() const { return queued; }
  // The screen seen right before event index (a test failure when there is none).
  const ScreenCopy& At(std::size_t index) const { return screens.at(index); }
  // Forgets the screens and events of an earlier run in the same test.
  void NewRun();

 protected:
  // Runs the editor on page 2 (page 3 for sections with a header row) with the scripted keys.
  int Run(ScriptLines& lines, ScriptSection kind, int maxLines = 100);
  // The line number the status shows on a screen ("line 8" gives 8).
  int StatusLine(const ScreenCopy& screen) const;

  std::vector<ScreenCopy> screens;
  PartName name{};
  std::int16_t saved = 1;
  ScriptSection lastKind = kSectionAction;
  std::size_t queued = 0;
};

// n lines "L1", "L2", ... "Ln".
ScriptLines NumberedLines(int n);

}  // namespace quendix
