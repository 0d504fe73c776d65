// The scan codes the keyboard BIOS gives for keys with Shift, Ctrl and Alt: shared by every front-end.
#pragma once

#include <cstdint>

namespace quendix {

// A key as the DOS console delivers it: a character, or 0 followed by a scan code.
struct DosKey {
  bool extended = false;  // delivered as 0 then code
  std::uint8_t code = 0;

  bool operator==(const DosKey&) const = default;
};

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
};

enum class NavigationKey : std::uint8_t { Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };

// Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83; with Ctrl
// 119, 141, 132, 115, 116, 117, 145, 118, 146, 147; with Alt 151..163. Shift changes nothing.
std::uint8_t NavigationScanCode(NavigationKey key, KeyModifiers modifiers);
// F1..F10 (number 1..10) 59..68, Shift 84..93, Ctrl 94..103, Alt 104..113;
// F11, F12 133, 134, Shift 135, 136, Ctrl 137, 138, Alt 139, 140.
std::uint8_t FunctionKeyScanCode(int number, KeyModifiers modifiers);
// Alt with a letter (Alt-Q 16 .. Alt-M 50), a digit (Alt-1 120 .. Alt-0 129), "-" 130, "=" 131;
// 0 for any other character.
std::uint8_t AltScanCode(char character);

}  // namespace quendix
