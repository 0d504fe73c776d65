// The Configuration screen: a list of fields and two items, the function-key line, the questions.
#include "shell/configuration_screen.h"

#include <array>

#include "core/configuration_files.h"
#include "editor/color_chart_editor.h"
#include "shell/configuration_save.h"
#include "shell/environment_colours.h"
#include "textui/edit_field.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/questions.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"
#include "vga/graphics_mode.h"

namespace quendix {

namespace {

constexpr const char* kKeyHints = "0X";
constexpr const char* kFunctionKeys = "12C0";

// Items: 0..9 the settings, 10 and 11 the directories, 12 and 13 the two sub-screens, 14 the
// function-key line.
constexpr int kWorkDirectoryItem = 10;
constexpr int kVideoDirectoryItem = 11;
constexpr int kColoursItem = 12;
constexpr int kChartItem = 13;
constexpr int kFunctionKeyItem = 14;
constexpr int kValueColumn = 28;

struct FieldRow {
  const char* label;
  int width;  // the characters the field takes
  int kind;
};
constexpr std::array<FieldRow, 12> kFields = {{
    {"Object color      : ", 3, kEditDigits},
    {"Object luster     : ", 1, kEditDigits},
    {"Object quality    : ", 2, kEditReal},
    {"System draw mode  : ", 2, kEditDigits},
    {"System wire mode  : ", 1, kEditYesNo},
    {"System fast mode  : ", 1, kEditYesNo},
    {"Playback speed    : ", 2, kEditDigits},
    {"Prompt on save    : ", 1, kEditYesNo},
    {"Prompt on exit    : ", 1, kEditYesNo},
    {"Mouse driver      : ", 1, kEditYesNo},
    {"Work directory    : ", 31, kEditDirectory},
    {"Video directory   : ", 31, kEditDirectory},
}};
constexpr const char* kColoursText = "Integrated environment colors";
constexpr const char* kChartText = "System color chart";

int FieldRowOf(int item) { return 14 + 2 * item; }

std::array<char, kDirectoryBytes>& Directory(SystemConfig& config, int item) {
  return item == kWorkDirectoryItem ? config.folders.workDirectory : config.folders.videoDirectory;
}

void DrawValues(SystemConfig& config) {
  for (int item = 0; item < static_cast<int>(kFields.size()); ++item) {
    GoTo(8, FieldRowOf(item), kAttrPage);
    PutText(kFields[item].label);
    bool directory = item >= kWorkDirectoryItem;
    PutTextPadded(directory ? FieldText(Directory(config, item)) : SettingText(config.settings, item), directory ? 31 : 7);
  }
  GoTo(8, 39, kAttrPage);
  PutText(kColoursText);
  GoTo(8, 41, kAttrPage);
  PutText(kChartText);
}

void DrawScreen(SystemConfig& config) {
  DrawPageTitle(1, "Configuration");
  GoTo(8, 9, kAttrPage);
  PutText("Software version  : Quendix 3D DOS VGA AT MATHS 87");
  GoTo(8, 11, kAttrPage);
  PutText("Resolution        : 320 x 200 pixels 256 colors");
  DrawValues(config);
}

// One of the two sub-screen items: highlighted while a key is awaited.
int ReadItemKey(int row, const char* text) {
  GoTo(8, row, kAttrPageHighlight);
  PutText(text);
  int key = ReadKey();
  GoTo(8, row, kAttrPage);
  PutText(text);
  return key;
}

// The key of one pass: from the item's field, item or the function-key line.
int ReadPassKey(SystemConfig& config, int item, std::int16_t& savedFlag) {
  if (item < kWorkDirectoryItem) {
    const FieldRow& f = kFields[item];
    return EditField(config.settings[item], kValueColumn, FieldRowOf(item), f.width, f.kind, savedFlag);
  }
  if (item <= kVideoDirectoryItem) {
    return EditField(Directory(config, item), kValueColumn, FieldRowOf(item), 31, kEditDirectory, savedFlag);
  }
  if (item == kColoursItem) {
    int key = ReadItemKey(39, kColoursText);
    if (key == kKeyEnter) EnvironmentColoursScreen(config, savedFlag);
    DrawHintLines(kKeyHints, kFunctionKeys, 0);
    return key;
  }
  if (item == kChartItem) {
    int key = ReadItemKey(41, kChartText);
    return key == kKeyEnter ? kKeyF10 : key;
  }
  return SelectFunctionKey(kKeyHints, kFunctionKeys);
}

// F3 answered yes: the files as they are now; the environment colours may have changed. They
// are read in the start directory: saving a document leaves the work directory current, and a
// reload there would find no file, or a stray one that moved the start directory.
void Reload(SystemConfig& config, std::int16_t& savedFlag) {
  GoToStartDirectory(config.folders);
  LoadConfiguration(config);
  LoadColorChart(config);
  PushWindow(TextRect{1, 1, 80, 50});
  SetTextMode(config);
  PopWindow();
  savedFlag = 1;
  DrawValues(config);
}

// F10: the system chart in the colour chart editor; a changed chart is offered for saving.
void EditSystemChart(SystemConfig& config) {
  if (!config.colours.colorChart) return;
  PushWindow(TextRect{1, 1, 80, 50});
  SetGraphicsMode(*config.colours.colorChart);
  std::int16_t unchanged = 1;
  EditColorChart(*config.colours.colorChart, unchanged);
  SetTextMode(config);
  PopWindow();
  if (unchanged == 0) SaveColorChart(config, 1);
}

// Esc: the exit question, then the save question for changed settings. Returns Esc to leave.
int AskToLeave(SystemConfig& config, std::int16_t& savedFlag) {
  int answer = SettingIsNo(config.settings, kSettingPromptOnExit) ? 'Y' : ShowMessage("Exit configuration ? (Y/N)", kAttrError, 1);
  if (!AnswersYes(Question::ExitOrLoad, answer)) return 0;
  if (savedFlag == 0 && SaveConfiguration(config, savedFlag) == kKeyEsc) return 0;
  return kKeyEsc;
}

void MoveItem(int key, int& item) {
  if (key == kKeyDown && item != kFunctionKeyItem) ++item;
  if (key == kKeyUp && item != 0) --item;
  if (key == kKeyHome || key == kKeyPgUp) item = 0;
  if (key == kKeyEnd || key == kKeyPgDn) item = kFunctionKeyItem;
}

// The keys of a pass, tested in this order; returns Esc when the screen is to close.
int HandleKey(SystemConfig& config, int key, int& item, std::int16_t& savedFlag) {
  if (key == kKeyF2) SaveConfiguration(config, savedFlag);
  if (key == kKeyF3 && AskYes(Question::ExitOrLoad, "Load configuration ? (Y/N)", kAttrError, 1)) Reload(config, savedFlag);
  if (key == kKeyF10) EditSystemChart(config);
  MoveItem(key, item);
  if (key == kKeyEsc) key = AskToLeave(config, savedFlag);
  if (key == kKeyF1) {
    HelpViewer(config, 2);
    DrawHintLines(kKeyHints, kFunctionKeys, 0);
  }
  return key;
}

}  // namespace

void ConfigurationScreen(SystemConfig& config) {
  OpenPage(1);
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  DrawScreen(config);
  std::int16_t savedFlag = 1;
  int item = 0;
  int key = 0;
  do {
    key = ReadPassKey(config, item, savedFlag);
    key = HandleKey(config, key, item, savedFlag);
  } while (key != kKeyEsc);
  PopWindow();
}

}  // namespace quendix
