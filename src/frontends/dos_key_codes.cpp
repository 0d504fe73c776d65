// The keyboard BIOS's scan code tables for the movement keys, the function keys and Alt.
#include "frontends/dos_key_codes.h"

#include <array>
#include <string_view>

namespace quendix {

namespace {

// Turns a key and its modifiers into a one-byte scan code: from a table for movement keys, by
// adding to a base for function keys and Alt characters. With several modifiers held, Alt wins
// over Ctrl, and Ctrl over Shift where Shift counts. The functions share no state.
struct NavigationCodes {
  std::uint8_t plain, ctrl, alt;
};
// In the order of NavigationKey.
constexpr std::array<NavigationCodes, 10> kNavigation = {{
    {71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155}, {77, 116, 157},
    {79, 117, 159}, {80, 145, 160}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
}};
// The enum value is the row index, so these samples stop the build when the enum and the rows
// drift apart.
static_assert(kNavigation[static_cast<int>(NavigationKey::Home)].plain == 71);
static_assert(kNavigation[static_cast<int>(NavigationKey::Up)].ctrl == 141);
static_assert(kNavigation[static_cast<int>(NavigationKey::PgDn)].alt == 161);
static_assert(kNavigation[static_cast<int>(NavigationKey::Del)].plain == 83);

}  // namespace

std::uint8_t NavigationScanCode(NavigationKey key, KeyModifiers modifiers) {
  const NavigationCodes& codes = kNavigation[static_cast<int>(key)];
  return modifiers.alt ? codes.alt : modifiers.ctrl ? codes.ctrl : codes.plain;
}

std::uint8_t FunctionKeyScanCode(int number, KeyModifiers modifiers) {
  // The codes of F11 and F12 do not continue those of F10, hence separate bases: Ctrl-F12 is 137 +
  // 1 = 138.
  if (number >= 11) {
    int base = modifiers.alt ? 139 : modifiers.ctrl ? 137 : modifiers.shift ? 135 : 133;
    return static_cast<std::uint8_t>(base + (number == 12 ? 1 : 0));
  }
  int base = modifiers.alt ? 104 : modifiers.ctrl ? 94 : modifiers.shift ? 84 : 59;
  // Shift-F3 gives 84 + 3 - 1 = 86.
  return static_cast<std::uint8_t>(base + number - 1);
}

std::uint8_t AltScanCode(char character) {
  static constexpr std::string_view kRows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr int kRowStarts[3] = {16, 30, 44};
  char c = character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
  for (int row = 0; row < 3; ++row) {
    // Codes run on along a row: "s" becomes "S", index 1 in the second row, so 30 + 1 = 31.
    std::size_t at = kRows[row].find(c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kRowStarts[row] + static_cast<int>(at));
  }
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

}  // namespace quendix
