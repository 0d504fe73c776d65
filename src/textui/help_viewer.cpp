// The help viewer: a page of 37 rows of the manual, scrolled by lines and pages, searched by keys.
#include "textui/help_viewer.h"

#include <algorithm>

#include "core/configuration_files.h"
#include "platform/console.h"
#include "textui/help_text.h"
#include "textui/hint_lines.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/textui_state.h"
#include "textui/window_stack.h"

namespace quendix {

HelpViewerState& TheHelpViewerState() { return TheTextUiState().helpViewer; }

namespace {

constexpr const char* kIndexKey = "\xB1\xB1\xB1\xB1";
constexpr int kShownRows = 37;
constexpr int kPageLines = 36;

// Where the view stands: the first shown line, and the place of the last section found.
struct HelpView {
  const HelpText& help;
  int pageLevel;
  int top = 0;
  int section = -1;  // -1: no section found in this opening
  char sectionLetter = 0;
};

// A key as typed: characters apart from extended keys, whose scan codes share their values.
struct HelpKey {
  int code;
  bool extended;
};

HelpKey ReadHelpKey() {
  while (!KeyWaiting()) WaitWithClock();
  HelpKey key{ReadRawKey(), false};
  if (key.code == 0) key = HelpKey{ReadRawKey(), true};
  DiscardWaitingKeys();
  return key;
}

void DrawRows(const HelpView& view) {
  int position = view.top;
  HelpRow row;
  for (int i = 0; i < kShownRows; ++i) {
    position = RenderHelpRow(view.help, position, row);
    GoTo(view.pageLevel + 2, view.pageLevel + 6 + i, kAttrPage);
    for (std::uint8_t cell : row) PutChar(cell);
  }
}

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A letter looks up its section from the start of the text.
void FindSection(HelpView& view, char letter) {
  std::string& key = TheHelpViewerState().searchKey;
  key = std::string{'\xB3', letter, '\xC6'};
  view.section = SearchHelpText(view.help, 0, key).value_or(-1);
  view.sectionLetter = letter;
  view.top = std::max(view.section, 0);
}

// A digit looks up a subsection of the current section, from the section's place on.
void FindSubsection(HelpView& view, char digit) {
  if (view.section < 0) return;
  std::string& key = TheHelpViewerState().searchKey;
  key = std::string{'\xB3', view.sectionLetter, '\xC3', '\xB4', digit};
  view.top = SearchHelpText(view.help, view.section, key).value_or(view.section);
}

void MoveLines(HelpView& view, int lines) {
  for (int i = 0; i < -lines; ++i) view.top = PreviousHelpLine(view.help, view.top);
  for (int i = 0; i < lines; ++i) view.top = NextHelpLine(view.help, view.top);
}

// Acts on an extended key; F1 and Home go back to the index.
void ApplyExtendedKey(HelpView& view, int scan) {
  switch (scan) {
    case kKeyF1:
    case kKeyHome:
      view.top = 0;
      view.section = -1;
      TheHelpViewerState().searchKey = kIndexKey;
      return;
    case kKeyUp: MoveLines(view, -1); return;
    case kKeyPgUp: MoveLines(view, -kPageLines); return;
    case kKeyDown: MoveLines(view, 1); return;
    case kKeyPgDn: MoveLines(view, kPageLines); return;
    default: return;
  }
}

void ApplyCharacter(HelpView& view, int c) {
  if (IsLetter(c)) FindSection(view, static_cast<char>(c & ~0x20));
  if (c >= '0' && c <= '9') FindSubsection(view, static_cast<char>(c));
}

void RunView(const HelpText& help, int pageLevel) {
  HelpView view{help, pageLevel};
  view.top = SearchHelpText(help, 0, TheHelpViewerState().searchKey).value_or(0);
  for (;;) {
    DrawRows(view);
    HelpKey key = ReadHelpKey();
    if (key.extended) {
      ApplyExtendedKey(view, key.code);
    } else if (key.code == kKeyEnter || key.code == kKeyEsc) {
      return;
    } else {
      ApplyCharacter(view, key.code);
    }
  }
}

}  // namespace

void HelpViewer(const SystemConfig& config, int pageLevel) {
  GoToStartDirectory(config.folders);
  OpenPage(pageLevel);
  DrawPageTitle(pageLevel, "Help information");
  DrawHintLines("0PHFGX", "", 0);
  HelpText help;
  if (!ReadHelpFiles(help)) {
    ShowMessage("Help not available", kAttrMemoryError, pageLevel);
  } else {
    RunView(help, pageLevel);
  }
  PopWindow();
}

}  // namespace quendix
