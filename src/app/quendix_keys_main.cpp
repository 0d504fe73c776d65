// quendix-keys: shows the characters and colours of the chosen front-end and echoes the code of every key.
#include <array>
#include <cstdio>
#include <deque>
#include <string>

#include "frontends/frontend_choice.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"

namespace quendix {
namespace {

// Echoes raw key codes, mouse motion, button presses and Ctrl changes, on a text screen of
// characters and colours or on a 256-colour graphics chart. RunKeys starts the front-end, the
// console and the mouse, then hands one KeysScreen to EchoKey while a key waits and to
// EchoMouseAndCtrl otherwise. Both report through Echo, which keeps the log and draws for the
// screen in view. Drawing writes straight into the shared display memory, so the matching video
// mode has to be set first.
constexpr int kLogRows = 7;
constexpr int kFirstLogRow = 43;

struct KeysScreen {
  bool chart = false;          // showing the colour chart in graphics mode
  std::deque<std::string> log;  // newest last
  bool escapePending = false;   // the last key was Esc
  // The Ctrl state last echoed; only a difference from it is reported.
  bool ctrl = false;
};

// Text past column kTextColumns is cut off, not wrapped; the caller keeps the row and the first
// column in range.
void PutText(int column, int row, std::uint8_t attribute, std::string_view text) {
  Display& display = TheDisplay();
  for (char c : text) {
    if (column > kTextColumns) break;
    int offset = TextCellOffset(column++, row);
    display.text[offset] = static_cast<std::uint8_t>(c);
    display.text[offset + 1] = attribute;
  }
}

void PutCell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  int offset = TextCellOffset(column, row);
  TheDisplay().text[offset] = character;
  TheDisplay().text[offset + 1] = attribute;
}

// All 256 characters as 16 x 16, in one attribute, with the attribute above the block.
void DrawCharacterBlock(int column, int row, std::uint8_t attribute) {
  char label[16];
  std::snprintf(label, sizeof label, "%02Xh", attribute);
  PutText(column, row, 0x07, label);
  // The low hex digit of the code gives the column and the high one the row: 41h lands at column +
  // 1, row + 5.
  for (int i = 0; i < 256; ++i) PutCell(column + i % 16, row + 1 + i / 16, static_cast<std::uint8_t>(i), attribute);
}

void DrawLog(const KeysScreen& screen) {
  for (int i = 0; i < kLogRows; ++i) {
    std::string line = i < static_cast<int>(screen.log.size()) ? screen.log[i] : "";
    // Padding to 78 characters wipes what a longer line left in this row.
    line.resize(78, ' ');
    PutText(2, kFirstLogRow + i, i + 1 == static_cast<int>(screen.log.size()) ? 0x0F : 0x07, line);
  }
}

void DrawCharacterScreen(const KeysScreen& screen) {
  SetTextVideoMode();
  // Attributes such as 8Eh and F1h have bit 7 set, which VGA text mode can show as blinking
  // instead of a bright background.
  SetBackgroundIntensity(true);
  PutText(2, 1, 0x0F, "quendix-keys: each key and mouse action shows the code the program receives");
  PutText(2, 2, 0x07, "Tab: colour chart / characters     Esc twice: end");
  constexpr std::array<std::uint8_t, 8> kAttributes = {0x07, 0x1E, 0x4F, 0x70, 0x0A, 0x5F, 0x8E, 0xF1};
  for (int i = 0; i < 8; ++i) DrawCharacterBlock(3 + (i % 4) * 20, 4 + (i / 4) * 18, kAttributes[i]);
  for (int colour = 0; colour < 16; ++colour) {
    char label[8];
    std::snprintf(label, sizeof label, " %2d  ", colour);
    // The colour goes into the background half of the attribute; colour 15 gets black digits, as
    // white ones would not show on it.
    PutText(1 + colour * 5, 40, static_cast<std::uint8_t>(colour << 4 | (colour == 15 ? 0 : 15)), label);
    PutText(1 + colour * 5, 41, static_cast<std::uint8_t>(colour), "\xDB\xDB\xDB\xDB\xB1");
  }
  DrawLog(screen);
}

// A 3 x 5 font for the echo line of the chart: digits, ",", "-" and the letters the echo uses.
std::array<std::uint8_t, 5> SmallGlyph(char c) {
  // The position found here is the index into kGlyphs, so both lists need the same order and
  // length. A character not listed comes out blank.
  static const std::string_view kCharacters = "0123456789,-MLRCUD ";
  static const std::uint8_t kGlyphs[][5] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
      {0, 0, 0, 2, 4}, {0, 0, 7, 0, 0}, {5, 7, 7, 5, 5}, {4, 4, 4, 4, 7}, {6, 5, 6, 5, 5},
      {7, 4, 4, 4, 7}, {5, 5, 5, 5, 7}, {6, 5, 5, 5, 6}, {0, 0, 0, 0, 0}};
  std::size_t at = kCharacters.find(c);
  std::array<std::uint8_t, 5> rows{};
  if (at != std::string_view::npos) std::copy(kGlyphs[at], kGlyphs[at] + 5, rows.begin());
  return rows;
}

void DrawSmallText(int x, int y, std::uint8_t colour, std::string_view text) {
  Display& display = TheDisplay();
  for (char c : text) {
    auto rows = SmallGlyph(c);
    for (int r = 0; r < 5; ++r) {
      for (int b = 0; b < 3; ++b) {
        // Bit 2 is the leftmost pixel: a row value of 6 sets x and x + 1. Clear bits draw nothing,
        // so the area has to be blanked beforehand.
        if ((rows[r] >> (2 - b)) & 1) display.graphics[(y + r) * kScreenWidth + x + b] = colour;
      }
    }
    x += 4;
    // A glyph at x = 316 still fits, in 316 to 318; one at 320 would land in the next pixel row.
    if (x > kScreenWidth - 4) break;
  }
}

// The short form of an echo for the chart: the codes only ("0,133", "M 3,-2", "L", "R", "CD", "CU").
void DrawChartEcho(const std::string& shortForm) {
  Display& display = TheDisplay();
  // The swatches end at row 174, so clearing from row 184 down leaves them whole.
  std::fill(display.graphics.begin() + 184 * kScreenWidth, display.graphics.end(), 0);
  DrawSmallText(4, 188, 15, shortForm);
}

void DrawChartScreen() {
  SetGraphicsVideoMode();
  Display& display = TheDisplay();
  for (int colour = 0; colour < 256; ++colour) {
    // Colour 37 is column 5, row 2, with its corner at (100, 22). Filling 19 x 10 of each 20 x 11
    // cell keeps the swatches apart.
    int left = (colour % 16) * 20, top = (colour / 16) * 11;
    for (int y = top; y < top + 10; ++y) {
      for (int x = left; x < left + 19; ++x) display.graphics[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
    }
  }
}

std::string Numbered(const char* prefix, int number) {
  std::string name = prefix;
  name += std::to_string(number);
  return name;
}

// Names of the extended keys a user most often checks.
std::string ExtendedKeyName(int code) {
  // The array size has to match the number of entries: a spare one would hold a null name under
  // code 0.
  static const std::array<std::pair<int, const char*>, 40> kNames = {{
      {3, "Ctrl-@"}, {14, "Alt-Backspace"}, {15, "Shift-Tab"}, {28, "Alt-Enter"}, {71, "Home"}, {72, "Up"},
      {73, "PgUp"}, {75, "Left"}, {77, "Right"}, {79, "End"}, {80, "Down"}, {81, "PgDn"}, {82, "Ins"},
      {83, "Del"}, {115, "Ctrl-Left"}, {116, "Ctrl-Right"}, {117, "Ctrl-End"}, {118, "Ctrl-PgDn"},
      {119, "Ctrl-Home"}, {132, "Ctrl-PgUp"}, {133, "F11"}, {134, "F12"}, {141, "Ctrl-Up"}, {145, "Ctrl-Down"},
      {146, "Ctrl-Ins"}, {147, "Ctrl-Del"}, {148, "Ctrl-Tab"}, {151, "Alt-Home"}, {152, "Alt-Up"},
      {153, "Alt-PgUp"}, {155, "Alt-Left"}, {157, "Alt-Right"}, {159, "Alt-End"}, {160, "Alt-Down"},
      {161, "Alt-PgDn"}, {162, "Alt-Ins"}, {163, "Alt-Del"}, {165, "Alt-Tab"}, {135, "Shift-F11"}, {137, "Ctrl-F11"},
  }};
  for (const auto& [value, name] : kNames) {
    if (value == code) return name;
  }
  // Each range covers ten function keys, so 104 gives 104 - 103, Alt-F1.
  if (code >= 59 && code <= 68) return Numbered("F", code - 58);
  if (code >= 84 && code <= 93) return Numbered("Shift-F", code - 83);
  if (code >= 94 && code <= 103) return Numbered("Ctrl-F", code - 93);
  if (code >= 104 && code <= 113) return Numbered("Alt-F", code - 103);
  return "";
}

std::string CharacterName(int code) {
  // These come first because 8, 9, 10 and 13 also lie in 1 to 26 and would be named Ctrl-H,
  // Ctrl-I, Ctrl-J and Ctrl-M.
  switch (code) {
    case 8: return "Backspace";
    case 9: return "Tab";
    case 10: return "Ctrl-Enter";
    case 13: return "Enter";
    case 27: return "Esc";
    default: break;
  }
  if (code >= 1 && code <= 26) return std::string("Ctrl-") + static_cast<char>('A' + code - 1);
  return std::string("\"") + static_cast<char>(code) + "\"";
}

void Echo(KeysScreen& screen, const std::string& line, const std::string& shortForm) {
  // The log also grows while the chart shows, so DrawCharacterScreen can list these lines after
  // the switch back.
  screen.log.push_back(line);
  if (static_cast<int>(screen.log.size()) > kLogRows) screen.log.pop_front();
  if (screen.chart) DrawChartEcho(shortForm);
  else DrawLog(screen);
}

void ToggleScreen(KeysScreen& screen) {
  screen.chart = !screen.chart;
  if (screen.chart) DrawChartScreen();
  else DrawCharacterScreen(screen);
}

// Reads one key and echoes it; false when it is the second Esc in a row.
bool EchoKey(KeysScreen& screen) {
  int code = ReadRawKey();
  // Code 0 announces an extended key. Its second code must be read here, or the next call would
  // take it for an ordinary key.
  if (code == 0) {
    int scan = ReadRawKey();
    std::string codes = "0," + std::to_string(scan);
    Echo(screen, "key " + codes + "   " + ExtendedKeyName(scan), codes);
    screen.escapePending = false;
    return true;
  }
  Echo(screen, "key " + std::to_string(code) + "   " + CharacterName(code), std::to_string(code));
  // Tested before the flag is updated, or a single Esc would end the program. Another key clears
  // the flag; mouse and Ctrl echoes leave it alone.
  if (code == 27 && screen.escapePending) return false;
  screen.escapePending = code == 27;
  if (code == 9) ToggleScreen(screen);
  return true;
}

void EchoMouseAndCtrl(KeysScreen& screen) {
  int dx = 0, dy = 0;
  ReadMouseMotion(dx, dy);
  if (dx != 0 || dy != 0) {
    std::string motion = std::to_string(dx) + "," + std::to_string(dy);
    Echo(screen, "mouse motion " + motion + " mickeys, pointer at " + std::to_string(TheMouse().x) + "," +
                     std::to_string(TheMouse().y), "M " + motion);
  }
  if (ReadButtonPresses(0) > 0) Echo(screen, "mouse left button", "L");
  if (ReadButtonPresses(1) > 0) Echo(screen, "mouse right button", "R");
  // Ctrl is polled, so a press and release between two passes goes unseen.
  if (CtrlHeld() != screen.ctrl) {
    screen.ctrl = !screen.ctrl;
    Echo(screen, screen.ctrl ? "Ctrl held" : "Ctrl released", screen.ctrl ? "CD" : "CU");
  }
}

int RunKeys() {
  std::string whyNot;
  if (!StartInteractiveFrontend(whyNot)) {
    std::fprintf(stderr, "quendix-keys: %s\n", whyNot.c_str());
    return 1;
  }
  ResetConsole();
  ResetMouseDriver();
  KeysScreen screen;
  DrawCharacterScreen(screen);
  for (;;) {
    if (KeyWaiting()) {
      if (!EchoKey(screen)) break;
    } else {
      EchoMouseAndCtrl(screen);
      IdleStep();
    }
  }
  ShutdownFrontend();
  return 0;
}

}  // namespace
}  // namespace quendix

int main() { return quendix::RunKeys(); }
