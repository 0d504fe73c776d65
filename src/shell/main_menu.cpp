// The main menu: six items in small boxes, the function-key line below them, the exit question.
#include "shell/main_menu.h"

#include <array>
#include <string>

#include "editor/animation_editor.h"
#include "editor/frame_editor.h"
#include "editor/object_editor.h"
#include "editor/video_playback.h"
#include "shell/configuration_screen.h"
#include "shell/program_start.h"
#include "shell/shell_state.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/questions.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"

namespace quendix {

// Runs the main menu as an endless loop: draw the hint lines and items, wait for a key, let
// ApplyNavigation move the selection or turn the key into an item digit, then let RunMenuKey open
// the screen behind that digit. The selection lives in the shell state and is changed by
// reference, so the highlight is still in place when a screen returns. The loop ends only through
// RequestExit, which calls EndProgram.
MainMenuState& TheMainMenuState() { return TheShellState().mainMenu; }

namespace {

constexpr const char* kKeyHints = "02X";
constexpr const char* kFunctionKeys = "1";

constexpr std::array<const char*, kMenuItemCount> kItemNames = {
    "Object Editor", "Animation Editor", "Video Frame Editor", "Video Playback", "Configuration", "Exit Program"};

using MenuScreen = void (*)(SystemConfig&);

// The screens of items 1 to 5.
constexpr std::array<MenuScreen, 5> kMenuScreens = {
    ObjectEditor,  // 1: Object Editor
    AnimationEditor,  // 2: Animation Editor
    FrameEditor,  // 3: Video Frame Editor
    VideoPlayback,  // 4: Video Playback
    ConfigurationScreen,  // 5: Configuration
};
// RunMenuKey indexes the table with the digit, so '1' is entry 0. A new item also needs the
// literal digits there and in ApplyNavigation changed, where '6' stands for the exit.
static_assert(kMenuScreens.size() + 1 == kItemNames.size(), "one screen per item before Exit Program");

// F1: the help viewer at page level 1.
void MenuHelp(SystemConfig& config) { HelpViewer(config, 1); }

void DrawItem(int item, bool selected) {
  // Item 1 sits on row 13 and item 6 on row 33; a box takes one row above and below, which leaves
  // one row free between boxes.
  int row = 13 + 4 * (item - 1);
  GoTo(6, row - 1, kAttrPage);
  PutText("\xDA\xC4\xBF");
  GoTo(6, row, kAttrPage);
  PutText("\xB3 \xC3\xC4");
  GoTo(6, row + 1, kAttrPage);
  PutText("\xC0\xC4\xD9");
  GoTo(7, row, selected ? kAttrPageHighlight : kAttrPage);
  PutChar(static_cast<std::uint8_t>('0' + item));
  GoTo(11, row, selected ? kAttrPageHighlight : kAttrPage);
  PutText(kItemNames[item - 1]);
}

// Moves the selection for the navigation keys and turns Esc and Enter into item digits.
int ApplyNavigation(int key, std::int16_t& selection) {
  if (key == kKeyDown && selection != kMenuFunctionKeyLine) ++selection;
  if (key == kKeyUp && selection != 1) --selection;
  if (key == kKeyHome || key == kKeyPgUp) selection = 1;
  if (key == kKeyEnd || key == kKeyPgDn) selection = kMenuFunctionKeyLine;
  if (key == kKeyEsc) key = '6';
  // Selection 3 gives '3', as if the digit had been typed. On the function-key line Enter is left
  // unchanged.
  if (key == kKeyEnter && selection <= kMenuItemCount) key = '0' + selection;
  return key;
}

void RunMenuKey(int key, SystemConfig& config) {
  if (key == kKeyF1) MenuHelp(config);
  if (key >= '1' && key <= '5') kMenuScreens[key - '1'](config);
  // The mouse setting may have changed in the configuration screen, so the driver is reset by its
  // current value.
  if (key == '5') ResetMouse(SettingText(config.settings, kSettingMouseDriver));
  if (key == '6') RequestExit(config);
}

}  // namespace

void DrawMainMenuItems(int selection) {
  for (int item = 1; item <= kMenuItemCount; ++item) DrawItem(item, item == selection);
}

void RequestExit(SystemConfig& config) {
  // When the setting says no, the question is skipped and the program ends at once.
  if (SettingIsNo(config.settings, kSettingPromptOnExit) ||
      AskYes(Question::ExitOrLoad, "Exit QUENDIX 3D ? (Y/N)", kAttrError, 0)) {
    EndProgram(config);
  }
}

void MainMenu(SystemConfig& config) {
  OpenPage(0);
  DrawPageTitle(0, "Main Menu");
  ResetMouse(SettingText(config.settings, kSettingMouseDriver));
  std::int16_t& selection = TheMainMenuState().selection;
  for (;;) {
    DrawHintLines(kKeyHints, kFunctionKeys, 0);
    // The menu has a single function key, so 0 is the only index that fits its string.
    TheFunctionKeyLine().selection = 0;
    DrawMainMenuItems(selection);
    int key = selection == kMenuFunctionKeyLine ? SelectFunctionKey(kKeyHints, kFunctionKeys) : ReadKey();
    RunMenuKey(ApplyNavigation(key, selection), config);
  }
}

}  // namespace quendix
