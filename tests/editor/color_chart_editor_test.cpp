// The colour chart editor on the headless machine: the grid, the selection, the keys and the DAC.
#include <gtest/gtest.h>

#include <vector>

#include "editor/color_chart_editor.h"
#include "editor/editor_state.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/machine.h"
#include "textui/key_codes.h"
#include "vga/graphics_mode.h"

namespace quendix {
namespace {

// Drives the colour chart editor with queued keys and mouse events, then checks the colour it
// returns, the chart, the change flag, the DAC and single pixels. Input is queued before the
// editor starts, because the call returns only when an event leaves it; pixels that matter during
// editing are read by an observer called at each wait. The selection outlives a call, so tests
// either build on the previous run or call ResetEditorState first. Expected colours follow from
// group * 16 + shade, with shade 15 in the top row.
struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// Every entry different: red from the shade, green from the group, blue 1 (the protected 0 and 15 too).
ColorChart TestChart() {
  ColorChart chart{};
  for (int colour = 0; colour < 256; ++colour) {
    // Steps of four reach at most 15 * 4 = 60, which leaves room below the limit of 63 for a
    // component to be raised. Colour 26, shade 10 of group 1, becomes 40, 4, 1.
    chart[colour * 3] = static_cast<std::uint8_t>(colour % 16 * 4);
    chart[colour * 3 + 1] = static_cast<std::uint8_t>(colour / 16 * 4);
    chart[colour * 3 + 2] = 1;
  }
  return chart;
}

// The chart is a flat row of bytes, three to a colour, so colour 10 starts at byte 30.
Rgb Entry(const ColorChart& chart, int colour) { return {chart[colour * 3], chart[colour * 3 + 1], chart[colour * 3 + 2]}; }
Rgb Dac(int colour) {
  const DacEntry& e = TheDisplay().dac[colour];
  return {e.red, e.green, e.blue};
}
int Pixel(int x, int y) { return TheDisplay().graphics[y * kScreenWidth + x]; }

// A key as the test script gives it: a character, or an extended key by its scan code.
struct Key {
  int code;
  // Needed because the codes overlap: a typed 'H' has the same number as the scan code of the up
  // arrow.
  bool extended = false;
};
Key Ext(int scan) { return {scan, true}; }

// Only queues the keys. The last event has to be one that leaves the editor, or it would wait with
// nothing left to read.
void Script(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    if (key.extended) {
      HeadlessExtendedKey(static_cast<std::uint8_t>(key.code));
    } else {
      HeadlessKey(static_cast<std::uint8_t>(key.code));
    }
  }
}

class ColorChartEditorTest : public ScreenTest {
 protected:
  // Runs the editor as a caller does: graphics mode with the chart, then the editor.
  int Run(const std::vector<Key>& keys) {
    Script(keys);
    SetGraphicsMode(chart);
    int colour = EditColorChart(chart, changed);
    // A key that left the editor too early would strand the rest of the script, and this catches
    // it.
    EXPECT_EQ(HeadlessPendingEvents(), 0u);
    return colour;
  }
  void ExpectDacShowsChart() {
    for (int colour = 0; colour < 256; ++colour) ASSERT_EQ(Dac(colour), Entry(chart, colour)) << "colour " << colour;
  }
  ColorChart chart = TestChart();
  // The flag works in reverse: it stays 1 while the chart is untouched, and the editor sets it to
  // 0 once it counts a change.
  std::int16_t changed = 1;
};

TEST_F(ColorChartEditorTest, TheFirstCallShowsTheGridAndStartsOnColourTen) {
  bool seen = false;
  ObserveEachWait([&] {
    // The full check runs at the first wait only. A failed ASSERT inside leaves just this
    // function, so the editor still gets its key and the test ends normally.
    if (seen) return;
    seen = true;
    for (int group = 0; group < 16; ++group) {
      for (int row = 0; row < 16; ++row) {
        // Each swatch owns a cell 16 pixels wide and 8 high, sampled near its middle. Row 0 of
        // group 0 is colour 15 and row 5 is colour 10.
        ASSERT_EQ(Pixel(32 + 16 * group + 7, 20 + 8 * row + 3), 16 * group + 15 - row) << group << "/" << row;
      }
    }
    EXPECT_EQ(Pixel(40, 27), 0) << "a one-pixel gap below each swatch";
    EXPECT_EQ(Pixel(47, 23), 0) << "and to its right";
    EXPECT_EQ(Pixel(32, 60), 15) << "white outline on colour 10 (group 0, row 5)";
    EXPECT_EQ(Pixel(33, 61), 0) << "black outline inside it";
    EXPECT_EQ(Pixel(34, 62), 10);
    // This point and (95, 189) lie inside the block, and (96, 189) is already outside it.
    EXPECT_EQ(Pixel(32, 158), 10) << "the sample block";
    EXPECT_EQ(Pixel(95, 189), 10);
    EXPECT_EQ(Pixel(96, 189), 0);
    const int frames[][3] = {{0, 0, 4}, {1, 1, 8}, {2, 2, 4}, {28, 16, 4}, {29, 17, 8}, {30, 18, 4}};
    for (const auto& f : frames) EXPECT_EQ(Pixel(f[0], f[1]), f[2]) << f[0] << "," << f[1];
    EXPECT_EQ(Pixel(121, 6), 15) << "title in white";
    EXPECT_EQ(Pixel(121, 7), 10) << "over its green shadow";
    EXPECT_EQ(Pixel(105, 160), 10) << "RED: not selected";
    EXPECT_EQ(Pixel(196, 160), 10) << "the colour index 10 begins with a 1";
  });
  EXPECT_EQ(Run({{kKeyEnter}}), 10);
  // Without this the test could pass with its observer never called.
  EXPECT_TRUE(seen);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(chart, TestChart());
  ExpectDacShowsChart();
  EXPECT_EQ(Pixel(196, 160), 0) << "the numbers are wiped when the editor leaves";
  EXPECT_EQ(Pixel(32, 60), 10) << "and the outline";
}

TEST_F(ColorChartEditorTest, KeysMoveTheSelectionWithinTheGrid) {
  struct Case {
    std::vector<Key> keys;
    int colour;
  } cases[] = {
      {{Ext(kKeyRight)}, 26},
      {{Ext(kKeyLeft)}, 10},
      {{Ext(kKeyUp)}, 11},
      {{Ext(kKeyDown)}, 9},
      {{Ext(kKeyPgUp)}, 15},
      {{Ext(kKeyPgDn)}, 0},
      {{Ext(kKeyEnd)}, 250},
      {{Ext(kKeyEnd), Ext(kKeyRight), Ext(kKeyHome)}, 10},
      {{Ext(kKeyUp), Ext(kKeyUp), Ext(kKeyUp), Ext(kKeyUp), Ext(kKeyUp), Ext(kKeyUp)}, 15},
      {{Ext(kKeyPgDn), Ext(kKeyDown)}, 0},
      {{{'H'}, {'K'}, {'P'}}, 10},  // typed letters are not arrows here
  };
  for (const Case& c : cases) {
    // The selection would otherwise carry over: the case after the first would start on 26 instead
    // of 10.
    ResetEditorState();
    std::vector<Key> keys = c.keys;
    keys.push_back({kKeyEsc});
    EXPECT_EQ(Run(keys), c.colour) << c.keys.size() << " keys, first " << c.keys[0].code;
  }
  EXPECT_EQ(changed, 1);
}

TEST_F(ColorChartEditorTest, TheMouseMovesAndItsButtonsLeave) {
  HeadlessMouseMotion(20, 0);
  HeadlessMouseMotion(0, -20);
  HeadlessMouseClick(0);
  // The script is empty because the click queued above ends the run. Right adds a group and up
  // adds a shade: 10 + 16 + 1 = 27.
  EXPECT_EQ(Run({}), 27);
  HeadlessMouseMotion(-20, 0);
  HeadlessMouseClick(1);
  // Starts from 27, where the first run left the selection, so one group to the left is 27 - 16 =
  // 11.
  EXPECT_EQ(Run({}), 11);
}

TEST_F(ColorChartEditorTest, TheSelectionSurvivesForAnotherChart) {
  // Two groups right and one shade down: 10 + 32 - 1 = 41.
  EXPECT_EQ(Run({Ext(kKeyRight), Ext(kKeyRight), Ext(kKeyDown), {kKeyEnter}}), 41);
  chart = ColorChart{};
  int outline = -1;
  // Colour 41 is shade 9 of group 2, so its row is 15 - 9 = 6 and its corner lies at x = 32 + 2 *
  // 16 and y = 20 + 6 * 8.
  ObserveEachWait([&] { outline = Pixel(32 + 32, 20 + 48); });
  EXPECT_EQ(Run({{kKeyEnter}}), 41);
  EXPECT_EQ(outline, 15) << "the outline starts on group 2, row 6";
}

TEST_F(ColorChartEditorTest, PlusAndMinusChangeTheSelectedComponentAndTheDac) {
  std::vector<int> redLabel;
  // Takes one sample before each of the nine keys. The label turns white after 'r', stays so for
  // four samples and goes back to 10 once 'x' has cleared the selection.
  ObserveEachWait([&] { redLabel.push_back(Pixel(105, 160)); });
  EXPECT_EQ(Run({{'r'}, {'+'}, {'+'}, {'+'}, {'x'}, {'+'}, {'G'}, {'-'}, {kKeyEnter}}), 10);
  // Red starts at 40 and the fourth plus falls after the 'x', so it ends at 43.
  EXPECT_EQ(Entry(chart, 10), (Rgb{43, 0, 1})) << "red +3 (then deselected), green already 0";
  EXPECT_EQ((std::vector<int>{10, 15, 15, 15, 15, 10, 10, 10, 10}), redLabel);
  EXPECT_EQ(changed, 0);
  ExpectDacShowsChart();
}

TEST_F(ColorChartEditorTest, ALimitKeepsTheValueButReloadsTheRegisterAndMarksTheChange) {
  chart[10 * 3] = 63;
  Script({{'R'}, {'+'}, {kKeyEsc}});
  SetGraphicsMode(chart);
  // Spoils the register between setting the mode and starting the editor, which is why Run is not
  // used. The value cannot rise above 63, so the match below shows that the key rewrote the
  // register all the same.
  SetDacRegister(10, 0, 0, 0);
  EXPECT_EQ(EditColorChart(chart, changed), 10);
  EXPECT_EQ(Entry(chart, 10).red, 63);
  EXPECT_EQ(Dac(10), Entry(chart, 10));
  EXPECT_EQ(changed, 0);
}

TEST_F(ColorChartEditorTest, ProtectedColoursAndGroupZeroNeverChange) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int colour;
  } cases[] = {
      {"+ on colour 15", {Ext(kKeyPgUp), {'r'}, {'+'}, {'g'}, {'+'}}, 15},
      {"- on colour 0", {Ext(kKeyPgDn), {'r'}, {'-'}, {'b'}, {'-'}}, 0},
      {"colour 14 up onto 15", {Ext(kKeyPgUp), Ext(kKeyDown), Ext(kKeyCtrlUp)}, 14},
      {"colour 1 down onto 0", {Ext(kKeyPgDn), Ext(kKeyUp), Ext(kKeyCtrlDown)}, 1},
      {"colour 15 up", {Ext(kKeyPgUp), Ext(kKeyCtrlUp)}, 15},
      {"colour 0 down", {Ext(kKeyPgDn), Ext(kKeyCtrlDown)}, 0},
      {"group 1 left onto group 0", {Ext(kKeyRight), Ext(kKeyCtrlLeft)}, 26},
      {"group 0 right", {Ext(kKeyCtrlRight)}, 10},
      {"group 15 right", {Ext(kKeyEnd), Ext(kKeyCtrlRight)}, 250},
      {"+ with no component", {{'+'}}, 10},
      {"ramps without room",
       {Ext(kKeyPgUp), Ext(kKeyCtrlPgUp), Ext(kKeyDown), Ext(kKeyCtrlPgUp), Ext(kKeyPgDn), Ext(kKeyCtrlPgDn), Ext(kKeyUp), Ext(kKeyCtrlPgDn)},
       1},
  };
  for (const Case& c : cases) {
    ResetEditorState();
    std::vector<Key> keys = c.keys;
    keys.push_back({kKeyEnter});
    // A refused swap must leave the selection where it was too: colour 14 stays 14 instead of
    // moving onto 15.
    EXPECT_EQ(Run(keys), c.colour) << c.what;
    EXPECT_EQ(chart, TestChart()) << c.what;
    EXPECT_EQ(changed, 1) << c.what;
  }
}

TEST_F(ColorChartEditorTest, ShadesAndGroupsTradePlaces) {
  EXPECT_EQ(Run({Ext(kKeyCtrlUp), {kKeyEnter}}), 11) << "the selection follows colour 10";
  EXPECT_EQ(Entry(chart, 11), Entry(TestChart(), 10));
  EXPECT_EQ(Entry(chart, 10), Entry(TestChart(), 11));
  EXPECT_EQ(changed, 0);

  chart = TestChart();
  changed = 1;
  ResetEditorState();
  // From 0 two steps up reach colour 2. Colour 1 is the lowest shade of group 0 that can still
  // trade, as 0 is protected.
  EXPECT_EQ(Run({Ext(kKeyPgDn), Ext(kKeyUp), Ext(kKeyUp), Ext(kKeyCtrlDown), {kKeyEnter}}), 1) << "colour 2 onto 1";
  EXPECT_EQ(Entry(chart, 1), Entry(TestChart(), 2));

  chart = TestChart();
  ResetEditorState();
  // Right selects 26, then the whole of group 1 trades with group 2 and the selection goes along:
  // 26 + 16 = 42.
  EXPECT_EQ(Run({Ext(kKeyRight), Ext(kKeyCtrlRight), {kKeyEnter}}), 42);
  for (int shade = 0; shade < 16; ++shade) {
    EXPECT_EQ(Entry(chart, 16 + shade), Entry(TestChart(), 32 + shade));
    EXPECT_EQ(Entry(chart, 32 + shade), Entry(TestChart(), 16 + shade));
  }
  ExpectDacShowsChart();
}

TEST_F(ColorChartEditorTest, RampsFillAGroupBetweenItsEnds) {
  auto set = [&](int colour, Rgb rgb) {
    chart[colour * 3] = static_cast<std::uint8_t>(rgb.red);
    chart[colour * 3 + 1] = static_cast<std::uint8_t>(rgb.green);
    chart[colour * 3 + 2] = static_cast<std::uint8_t>(rgb.blue);
  };
  set(48, {0, 0, 0});
  set(58, {40, 20, 10});
  set(63, {63, 63, 63});
  // Group 3, shade 10 (row 5): first down to shade 0, then up to shade 15 with the Alt stand-in.
  EXPECT_EQ(Run({Ext(kKeyRight), Ext(kKeyRight), Ext(kKeyRight), Ext(kKeyCtrlPgDn), Ext(kKeyAltPgUp), {kKeyEnter}}), 58);
  // Ten steps lead from 0, 0, 0 at shade 0 to 40, 20, 10 at shade 10, so each shade adds 4, 2 and
  // 1.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(Entry(chart, 48 + k), (Rgb{4 * k, 2 * k, k})) << "shade " << k;
  // Five steps lead from shade 10 to 15 and fractions are dropped: red is 40 + 23 / 5 = 44.6,
  // stored as 44, and green is 20 + 43 / 5 = 28.6, stored as 28.
  EXPECT_EQ(Entry(chart, 59), (Rgb{44, 28, 20}));
  EXPECT_EQ(Entry(chart, 60), (Rgb{49, 37, 31}));
  EXPECT_EQ(Entry(chart, 62), (Rgb{58, 54, 52}));
  EXPECT_EQ(Entry(chart, 48), (Rgb{0, 0, 0})) << "the ends are never written";
  EXPECT_EQ(Entry(chart, 63), (Rgb{63, 63, 63}));
  EXPECT_EQ(Entry(chart, 47), Entry(TestChart(), 47)) << "other groups keep their colours";
  EXPECT_EQ(changed, 0);
  ExpectDacShowsChart();

  ColorChart before = chart;
  // The selection is still on 58 from the run before. The ramp depends only on its two ends, so
  // dropped fractions do not add up when it is repeated.
  EXPECT_EQ(Run({Ext(kKeyCtrlPgUp), {kKeyEnter}}), 58);
  EXPECT_EQ(chart, before) << "the same ramp again gives the same line";
}

}  // namespace
}  // namespace quendix
