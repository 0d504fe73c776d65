// The hint lines: key hints on row 50, function keys on row 48, the separator on row 49.
#include "textui/hint_lines.h"

#include <array>
#include <string>

#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/text_screen.h"
#include "textui/textui_state.h"

namespace quendix {

// Draws the hint rows from two tables of short texts keyed by one-character codes, and lets the
// user pick a function key with the arrow keys. DrawHintLines looks up each code of its two
// strings and writes the entries side by side through the shared text cursor. SelectFunctionKey
// calls it again after each move to show the marked entry, and turns that entry into a scan code
// with FunctionKeyOfCode on Enter. The marked index lives in the shared text UI state, so it
// outlasts a call and has to be checked against the next string.
FunctionKeyLine& TheFunctionKeyLine() { return TheTextUiState().functionKeys; }

namespace {

// A hint: key part (0Ch) and description (03h); a second key and description may follow.
struct Hint {
  char code;
  const char* key;
  const char* description;
  const char* secondKey;
  const char* secondDescription;
  // False for the entries that name two keys: they can be selected, but no mark is drawn on them.
  bool highlightable;
};

const std::array<Hint, 18>& KeyHints() {
  static const std::array<Hint, 18> hints = {{
      {'0', "\x18\x19 ", "", nullptr, nullptr, false},
      {'1', "\x1B\x18\x19\x1A ", "", nullptr, nullptr, false},
      {'2', "<Enter>", "-Select ", nullptr, nullptr, false},
      {'3', "<Ctrl \x18\x19>", "-Move ", nullptr, nullptr, false},
      {'4', "<Ins>", "-Copy ", nullptr, nullptr, false},
      {'5', "<Del>", "-Delete ", nullptr, nullptr, false},
      {'6', "<Alt \x18\x19>", "-Block ", nullptr, nullptr, false},
      {'7', "<Ctrl-Ins>", "-Copy ", nullptr, nullptr, false},
      {'8', "<Ctrl-Del>", "-Delete ", nullptr, nullptr, false},
      {'A', "<Del>", "-Delete ", nullptr, nullptr, false},
      {'E', "<Enter>", "-Playback video ", nullptr, nullptr, false},
      {'F', "<Letter>", "-Section ", nullptr, nullptr, false},
      {'G', "<Number>", "-Subsection ", nullptr, nullptr, false},
      {'H', "<Home>", "-Index ", nullptr, nullptr, false},
      {'N', "<+>", "-Increase ", "<->", "-Decrease ", false},
      {'L', "<Enter>", "-List files ", nullptr, nullptr, false},
      {'P', "PgUp PgDn ", "", nullptr, nullptr, false},
      {'X', "<Esc>", "-Exit", nullptr, nullptr, false},
  }};
  return hints;
}

// The codes are separate from those of KeyHints: '1' is the four arrows there and F1 here, so a
// code must be looked up in the table of its own row.
const std::array<Hint, 12>& FunctionKeyHints() {
  static const std::array<Hint, 12> hints = {{
      {'1', "F1", "-Help ", nullptr, nullptr, true},
      {'2', "F2", "-Save ", nullptr, nullptr, true},
      {'C', "F3", "-Load ", nullptr, nullptr, true},
      {'3', "F3", "-Search ", "F4", "-Replace ", false},
      {'5', "F5", "-Syntax ", nullptr, nullptr, true},
      {'6', "F6", "-Execute ", nullptr, nullptr, true},
      {'S', "F7", "-Execute ", nullptr, nullptr, true},
      {'7', "F7", "-Store ", "F8", "-Recall ", false},
      {'8', "F8", "-Execute ", nullptr, nullptr, true},
      {'9', "F9", "-Display ", nullptr, nullptr, true},
      {'0', "F10", "-Colorchart", nullptr, nullptr, true},
      {'L', "F10/11/12", "-Colorchart/save/load ", nullptr, nullptr, true},
  }};
  return hints;
}

// The first match wins. An unknown code gives nullptr, which the callers skip without leaving a
// gap on the row.
template <std::size_t N>
const Hint* FindHint(const std::array<Hint, N>& hints, char code) {
  for (const Hint& hint : hints) {
    if (hint.code == code) return &hint;
  }
  return nullptr;
}

void DrawHint(const Hint& hint, bool highlighted) {
  SetAttribute(kAttrTitleHighlight);
  PutText(hint.key);
  SetAttribute(highlighted ? kAttrFunctionSelected : kAttrTitleText);
  PutText(hint.description);
  if (hint.secondKey == nullptr) return;
  SetAttribute(kAttrTitleHighlight);
  PutText(hint.secondKey);
  SetAttribute(kAttrTitleText);
  PutText(hint.secondDescription);
}

// Leaves the cursor at column 81, so a GoTo must follow before anything is drawn on the row.
void ClearHintRow(int row) {
  GoTo(1, row, kAttrBlack);
  PutTextPadded("", 80);
}

}  // namespace

void DrawHintLines(std::string_view keyHints, std::string_view functionKeys, char highlight) {
  ClearHintRow(50);
  GoTo(1, 50, kAttrBlack);
  for (char code : keyHints) {
    if (const Hint* hint = FindHint(KeyHints(), code)) DrawHint(*hint, false);
  }
  ClearHintRow(48);
  GoTo(2, 48, kAttrBlack);
  for (char code : functionKeys) {
    const Hint* hint = FindHint(FunctionKeyHints(), code);
    if (hint) DrawHint(*hint, hint->highlightable && highlight != 0 && code == highlight);
  }
  GoTo(1, 49, kAttrTitleBorder);
  for (int i = 0; i < 80; ++i) PutChar(196);
}

int FunctionKeyOfCode(char code) {
  switch (code) {
    case '0': return kKeyF10;
    case 'C': return kKeyF3;
    case 'S': return kKeyF7;
    case 'L': return kKeyF10;
    // Digits '1' to '9' are the characters 49 to 57 and the scan codes of F1 to F9 are 59 to 67,
    // so '3' gives 51 + 10 = 61, F3. '0' would give 58, which is why it has a case of its own.
    default: return code + 10;
  }
}

int SelectFunctionKey(std::string_view keyHints, std::string_view functionKeys) {
  // A reference, so each move is stored at once and the next call starts from it.
  std::int16_t& i = TheFunctionKeyLine().selection;
  // Without entries there is nothing to index; the key goes straight back and the rows are not
  // redrawn.
  if (functionKeys.empty()) return ReadKey();
  int key = 0;
  do {
    // The index may come from a longer string: 5 kept from eight entries starts again at 0 on a
    // line of three.
    if (i < 0 || static_cast<std::size_t>(i) >= functionKeys.size()) i = 0;
    DrawHintLines(keyHints, functionKeys, functionKeys[i]);
    key = ReadKey();
    // At either end the index stays, but the loop still goes round, so Left and Right are not
    // returned from here.
    if (key == kKeyLeft && i > 0) --i;
    if (key == kKeyRight && static_cast<std::size_t>(i) + 1 < functionKeys.size()) ++i;
    if (key == kKeyEnter || key == kMouseLeftButton) key = FunctionKeyOfCode(functionKeys[i]);
  } while (key == kKeyLeft || key == kKeyRight);
  // Drawn once more without a mark, as the selection is over.
  DrawHintLines(keyHints, functionKeys, 0);
  return key;
}

}  // namespace quendix
