// The environment colours screen: role names, their values, four sample boxes, live changes.
#include "shell/environment_colours.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/machine.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {

namespace {

// Lets the user pick one of sixteen colour roles and change its red, green and blue values in
// place. Each pass of the loop redraws the role rows from the configuration, reads one key, and
// applies it to the selection or, through StepComponent, to the configuration and the display
// palette together. Esc only closes the page: edits stay in the configuration, and savedFlag at 0
// tells the caller about them.
constexpr const char* kKeyHints = "1NX";
constexpr const char* kFunctionKeys = "1";
constexpr int kPageLevel = 2;

// Spelled as the configuration has always shown them.
constexpr std::array<const char*, 16> kRoleNames = {
    "Page open",    "Page shadow",       "Text normal",          "Text highlight",
    "Cursor text",  "Cursor background", "Cursor line text",     "Cursor line background",
    "Message text", "Message box",       "Message error box",    "Message memory error",
    "Title text",   "Title text highlight", "Title border",      "Backgound"};

struct Selection {
  int role = 0;
  int component = 0;  // 0 red, 1 green, 2 blue
};

// A sample box with its drop shadow and the character 240 in its middle.
void DrawSample(int firstColumn, int attribute, int characterAttribute) {
  FillShadowBox(TextRect{firstColumn, 41, firstColumn + 4, 43}, attribute);
  SetCell(firstColumn + 2, 42, 240, static_cast<std::uint8_t>(characterAttribute));
}

// Drawn once, before the loop: text cells hold attributes, not colours, so a changed DAC register
// recolours the sample boxes without drawing them again.
void DrawFrame() {
  OpenPage(kPageLevel);
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  DrawPageTitle(kPageLevel, "Integrated environment colors");
  DrawSample(51, kAttrCursorLineSample, kAttrFieldCursor);
  DrawSample(58, kAttrMessage, kAttrMessage);
  DrawSample(65, kAttrError, kAttrError);
  DrawSample(72, kAttrMemoryError, kAttrMemoryError);
}

void DrawRole(const SystemConfig& config, const Selection& selection, int role) {
  constexpr std::array<const char*, 3> kLabels = {"    Red: ", "    Green: ", "    Blue: "};
  // Every second row: role 0 is on row 9 and role 15 on row 39, just clear of the sample boxes
  // that start at row 41.
  int row = 9 + 2 * role;
  GoTo(9, row, role == selection.role ? kAttrPageHighlight : kAttrPage);
  PutText(kRoleNames[role]);
  GoTo(32, row, kAttrPage);
  for (int c = 0; c < 3; ++c) {
    bool current = role == selection.role && c == selection.component;
    SetAttribute(current ? kAttrField : kAttrPage);  // the current value looks like a field being edited
    PutText(kLabels[c]);
    PutTextPadded(std::to_string(config.colours.environmentColours[role][c]), 4);
  }
}

// "+" and "-": the component within 0..63, shown at once on the role's DAC register.
void StepComponent(SystemConfig& config, const Selection& selection, int delta, std::int16_t& savedFlag) {
  std::array<std::uint8_t, 3>& rgb = config.colours.environmentColours[selection.role];
  std::uint8_t& value = rgb[selection.component];
  // The limit is tested before the step because the value is an unsigned byte: 0 minus 1 would
  // wrap to 255.
  if (delta > 0 && value < 63) ++value;
  if (delta < 0 && value > 0) --value;
  // The role number is not the register number, so it goes through TextColourMap; all three
  // components are sent even though one changed.
  SetDacRegister(TextColourMap[selection.role], rgb[0], rgb[1], rgb[2]);
  // ConfigurationScreen offers to save on leaving only while this is 0.
  savedFlag = 0;
}

// Moves stop at the ends without wrapping. Home and End change only the role: from blue of role 7,
// End goes to blue of role 15.
void MoveSelection(Selection& selection, int key) {
  if (key == kKeyUp) selection.role = std::max(selection.role - 1, 0);
  if (key == kKeyDown) selection.role = std::min(selection.role + 1, 15);
  if (key == kKeyLeft) selection.component = std::max(selection.component - 1, 0);
  if (key == kKeyRight) selection.component = std::min(selection.component + 1, 2);
  if (key == kKeyHome || key == kKeyPgUp) selection.role = 0;
  if (key == kKeyEnd || key == kKeyPgDn) selection.role = 15;
}

}  // namespace

void EnvironmentColoursScreen(SystemConfig& config, std::int16_t& savedFlag) {
  DrawFrame();
  Selection selection;
  int key = 0;
  do {
    for (int role = 0; role < 16; ++role) DrawRole(config, selection, role);
    key = ReadKey();
    if (key == '+' || key == '-') StepComponent(config, selection, key == '+' ? 1 : -1, savedFlag);
    MoveSelection(selection, key);
    if (key == kKeyF1) {
      HelpViewer(config, kPageLevel + 1);
      // The loop redraws only the role rows, so the hint lines must be restored here.
      DrawHintLines(kKeyHints, kFunctionKeys, 0);
    }
  } while (key != kKeyEsc);
  PopWindow();
}

}  // namespace quendix
