// The colour chart editor: a 16 x 16 grid of swatches, keys that pick, tune, reorder and ramp colours.
#include "editor/color_chart_editor.h"

#include <algorithm>
#include <utility>

#include "editor/editor_state.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "vga/graphics_mode.h"
#include "vga/graphics_text.h"

namespace quendix {

ColorChartEditorState& TheColorChartEditorState() { return TheEditorState().colorChartEditor; }

namespace {

constexpr int kLabelColour = 10;
constexpr int kHighlightColour = 15;

// One editing session: the chart, the caller's flag and the component picked by R, G or B.
struct Session {
  ColorChart& chart;
  std::int16_t& changedFlag;
  int component = 0;  // 0 none, 1 red, 2 green, 3 blue
  bool mouse = false;
};

int SelectedColour() {
  const ColorChartEditorState& s = TheColorChartEditorState();
  return 16 * s.group + 15 - s.row;
}

std::uint8_t& Component(ColorChart& chart, int colour, int component) {
  return chart[static_cast<std::size_t>(colour * 3 + component)];
}

void FillBlock(int x, int y, int width, int height, int colour) {
  auto& graphics = TheDisplay().graphics;
  for (int row = y; row < y + height; ++row) {
    std::fill_n(graphics.begin() + row * kScreenWidth + x, width, static_cast<std::uint8_t>(colour));
  }
}

void LoadDacColours(const ColorChart& chart, int first, int count) {
  LoadDacBlock(first, count, chart.data() + first * 3);
}

void DrawFrames() {
  ClearGraphicsScreen(0);
  DrawGraphicsRect(0, 0, 319, 199, 4);
  DrawGraphicsRect(1, 1, 318, 198, 8);
  DrawGraphicsRect(2, 2, 317, 197, 4);
  DrawGraphicsRect(28, 16, 290, 150, 4);
  DrawGraphicsRect(29, 17, 289, 149, 8);
  DrawGraphicsRect(30, 18, 288, 148, 4);
}

void DrawSwatches() {
  for (int group = 0; group < 16; ++group) {
    for (int row = 0; row < 16; ++row) FillBlock(32 + 16 * group, 20 + 8 * row, 15, 7, 16 * group + 15 - row);
  }
}

void DrawFixedLabels() {
  DrawGraphicsText(120, 7, kLabelColour, "COLOR CHART");
  DrawGraphicsText(120, 6, kHighlightColour, "COLOR CHART");
  DrawGraphicsText(156, 160, kLabelColour, "COLOR:");
  DrawGraphicsText(156, 170, kLabelColour, "GROUP:");
  DrawGraphicsText(156, 180, kLabelColour, "SHADE:");
  DrawGraphicsText(221, 160, kLabelColour, "<CTRL \x1B\x18\x19\x1A>");
  DrawGraphicsText(224, 170, kLabelColour, "<RGB> <+->");
  DrawGraphicsText(227, 180, kLabelColour, "<CTRL PG>");
}

// The six numbers of the selected colour; drawn in colour 0 they are wiped again.
void DrawNumbers(const Session& s, int colour, int numberColour) {
  const ColorChartEditorState& state = TheColorChartEditorState();
  for (int c = 0; c < 3; ++c) DrawGraphicsNumber(130, 160 + 10 * c, numberColour, Component(s.chart, colour, c));
  DrawGraphicsNumber(194, 160, numberColour, static_cast<std::int16_t>(colour));
  DrawGraphicsNumber(194, 170, numberColour, static_cast<std::int16_t>(state.group));
  DrawGraphicsNumber(194, 180, numberColour, static_cast<std::int16_t>(15 - state.row));
}

void DrawComponentLabels(const Session& s) {
  constexpr const char* kLabels[3] = {"RED:", "GRN:", "BLU:"};
  for (int c = 0; c < 3; ++c) {
    DrawGraphicsText(104, 160 + 10 * c, s.component == c + 1 ? kHighlightColour : kLabelColour, kLabels[c]);
  }
}

// The white and black outlines around the selected swatch; drawn in the swatch's colour they vanish.
void DrawMark(int outer, int inner) {
  const ColorChartEditorState& s = TheColorChartEditorState();
  int x = 32 + 16 * s.group, y = 20 + 8 * s.row;
  DrawGraphicsRect(x, y, x + 14, y + 6, outer);
  DrawGraphicsRect(x + 1, y + 1, x + 13, y + 5, inner);
}

// A key as the console gave it: typed characters apart from the scan codes of extended keys,
// which share their values ("G" and Home are both 71).
struct ChartKey {
  int code;
  bool extended;
};

// Waits for a key, the mouse moving the selection meanwhile: its motion comes as arrows, the left
// button as Enter and the right one as Esc. Every further waiting key is dropped.
ChartKey ReadChartKey(bool mouse) {
  int totalX = 0, totalY = 0;
  while (!KeyWaiting()) {
    if (mouse) PollMouse(totalX, totalY);
    if (!KeyWaiting()) IdleStep();
  }
  ChartKey key{ReadRawKey(), false};
  if (key.code == 0) {
    key = ChartKey{ReadRawKey(), true};
  } else if (key.code >= kMouseUp && key.code <= kMouseDown) {
    constexpr int kArrows[] = {kKeyUp, kKeyLeft, kKeyRight, kKeyDown};
    key = ChartKey{kArrows[key.code - kMouseUp], true};
  } else if (key.code == kMouseLeftButton) {
    key.code = kKeyEnter;
  }
  DiscardWaitingKeys();
  return key;
}

bool MoveSelection(int key) {
  ColorChartEditorState& s = TheColorChartEditorState();
  switch (key) {
    case kKeyLeft: s.group = std::max(s.group - 1, 0); return true;
    case kKeyRight: s.group = std::min(s.group + 1, 15); return true;
    case kKeyHome: s.group = 0; return true;
    case kKeyEnd: s.group = 15; return true;
    case kKeyUp: s.row = std::max(s.row - 1, 0); return true;
    case kKeyDown: s.row = std::min(s.row + 1, 15); return true;
    case kKeyPgUp: s.row = 0; return true;
    case kKeyPgDn: s.row = 15; return true;
    default: return false;
  }
}

bool IsProtected(int colour) { return colour == 0 || colour == 15; }

// "+" and "-" on the selected component; colours 0 and 15 never change.
void StepComponent(Session& s, int colour, int delta) {
  if (s.component == 0 || IsProtected(colour)) return;
  std::uint8_t& value = Component(s.chart, colour, s.component - 1);
  if (delta > 0 && value < 63) ++value;
  if (delta < 0 && value > 0) --value;
  LoadDacColours(s.chart, colour, 1);
  s.changedFlag = 0;
}

void SwapEntries(ColorChart& chart, int a, int b) {
  for (int c = 0; c < 3; ++c) std::swap(Component(chart, a, c), Component(chart, b, c));
}

// Ctrl-Left and Ctrl-Right: a whole group trades places with its neighbour; group 0 stays put.
void SwapGroups(Session& s, int direction) {
  ColorChartEditorState& state = TheColorChartEditorState();
  int other = state.group + direction;
  bool allowed = direction < 0 ? state.group > 1 : state.group > 0 && state.group < 15;
  if (!allowed) return;
  for (int shade = 0; shade < 16; ++shade) SwapEntries(s.chart, 16 * state.group + shade, 16 * other + shade);
  LoadDacColours(s.chart, 16 * std::min(state.group, other), 32);
  state.group = other;
  s.changedFlag = 0;
}

// Ctrl-Up and Ctrl-Down: the colour trades places with the shade above or below it. In group 0
// the moves that would touch colour 0 or 15 are refused.
void SwapShades(Session& s, int colour, int direction) {
  ColorChartEditorState& state = TheColorChartEditorState();
  int row = state.row;
  bool allowed = direction > 0 ? row > 0 && (state.group > 0 || (row > 1 && row < 15))
                               : row < 15 && (state.group > 0 || (row > 0 && row < 14));
  if (!allowed) return;
  SwapEntries(s.chart, colour, colour + direction);
  state.row -= direction;
  LoadDacColours(s.chart, 16 * state.group, 16);
  s.changedFlag = 0;
}

// Ctrl-PgDn: shades 1 .. s - 1 become a straight line from shade 0 to the selected colour.
void RampDown(Session& s, int colour) {
  int group = colour / 16, shade = colour % 16;
  if (shade < 2) return;
  for (int c = 0; c < 3; ++c) {
    int top = Component(s.chart, colour, c), bottom = Component(s.chart, 16 * group, c);
    for (int k = 1; k < shade; ++k) Component(s.chart, 16 * group + k, c) = static_cast<std::uint8_t>(k * (top - bottom) / shade + bottom);
  }
  LoadDacColours(s.chart, 16 * group, 16);
  s.changedFlag = 0;
}

// Ctrl-PgUp: shades s + 1 .. 14 become a straight line from the selected colour to shade 15.
void RampUp(Session& s, int colour) {
  int group = colour / 16, shade = colour % 16;
  if (shade > 13) return;
  for (int c = 0; c < 3; ++c) {
    int bottom = Component(s.chart, colour, c), top = Component(s.chart, 16 * group + 15, c);
    for (int k = shade + 1; k < 15; ++k) {
      Component(s.chart, 16 * group + k, c) = static_cast<std::uint8_t>((top - bottom) * (k - shade) / (15 - shade) + bottom);
    }
  }
  LoadDacColours(s.chart, 16 * group, 16);
  s.changedFlag = 0;
}

void SelectComponent(Session& s, int key) {
  switch (key) {
    case 'R': case 'r': s.component = 1; break;
    case 'G': case 'g': s.component = 2; break;
    case 'B': case 'b': s.component = 3; break;
    default: s.component = 0;
  }
}

void ApplyExtendedKey(Session& s, int colour, int scan) {
  if (MoveSelection(scan)) return;
  switch (scan) {
    case kKeyCtrlLeft: SwapGroups(s, -1); return;
    case kKeyCtrlRight: SwapGroups(s, 1); return;
    case kKeyCtrlUp: SwapShades(s, colour, 1); return;
    case kKeyCtrlDown: SwapShades(s, colour, -1); return;
    // The Alt ramps stand in where a terminal keeps Ctrl-PgUp and Ctrl-PgDn for itself.
    case kKeyCtrlPgDn: case kKeyAltPgDn: RampDown(s, colour); return;
    case kKeyCtrlPgUp: case kKeyAltPgUp: RampUp(s, colour); return;
    default: s.component = 0;
  }
}

void ApplyCharacter(Session& s, int colour, int character) {
  if (character == '+') return StepComponent(s, colour, 1);
  if (character == '-') return StepComponent(s, colour, -1);
  SelectComponent(s, character);
}

}  // namespace

int EditColorChart(ColorChart& chart, std::int16_t& changedFlag) {
  Session s{chart, changedFlag};
  DrawFrames();
  DrawSwatches();
  DrawFixedLabels();
  s.mouse = ResetMouseDriver() != 0;
  for (;;) {
    int colour = SelectedColour();
    DrawComponentLabels(s);
    DrawNumbers(s, colour, kLabelColour);
    DrawMark(kHighlightColour, 0);
    FillBlock(32, 158, 64, 32, colour);
    ChartKey key = ReadChartKey(s.mouse);
    DrawMark(colour, colour);
    DrawNumbers(s, colour, 0);
    if (key.extended) {
      ApplyExtendedKey(s, colour, key.code);
    } else if (key.code == kKeyEnter || key.code == kKeyEsc) {
      return colour;
    } else {
      ApplyCharacter(s, colour, key.code);
    }
  }
}

}  // namespace quendix
