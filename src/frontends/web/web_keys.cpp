// The browser key table: key names for the keys that carry no character, key places for Ctrl and Alt.
#include "frontends/web/web_keys.h"

#include <array>
#include <string>
#include <utility>

#include "platform/cp437.h"

namespace quendix {

namespace {

DosKey Extended(int code) { return {.extended = true, .code = static_cast<std::uint8_t>(code)}; }
DosKey Character(int code) { return {.extended = false, .code = static_cast<std::uint8_t>(code)}; }

// "F1" .. "F12", else 0.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 12 ? number : 0;
}

std::optional<NavigationKey> NavigationOf(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, NavigationKey>, 10> kKeys = {{
      {"Home", NavigationKey::Home},       {"ArrowUp", NavigationKey::Up},     {"PageUp", NavigationKey::PgUp},
      {"ArrowLeft", NavigationKey::Left},  {"ArrowRight", NavigationKey::Right}, {"End", NavigationKey::End},
      {"ArrowDown", NavigationKey::Down},  {"PageDown", NavigationKey::PgDn},  {"Insert", NavigationKey::Ins},
      {"Delete", NavigationKey::Del},
  }};
  for (const auto& [name, navigation] : kKeys) {
    if (name == key) return navigation;
  }
  return std::nullopt;
}

// Enter, Esc, Backspace and Tab, with the codes Ctrl and Alt give them.
std::optional<DosKey> EditingKey(std::string_view key, KeyModifiers mods) {
  if (key == "Enter") return mods.alt ? Extended(28) : mods.ctrl ? Character(10) : Character(13);
  if (key == "Escape") return Character(27);
  if (key == "Backspace") return mods.alt ? Extended(14) : mods.ctrl ? Character(127) : Character(8);
  if (key == "Tab") return mods.alt ? Extended(165) : mods.ctrl ? Extended(148) : mods.shift ? Extended(15) : Character(9);
  return std::nullopt;
}

// The character on the key's place of a US keyboard ("KeyQ" q, "Digit1" 1), or 0: Ctrl and Alt
// combinations go by place, whatever the layout puts there.
char PlaceCharacter(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return static_cast<char>(code[3] - 'A' + 'a');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') return code[5];
  static constexpr std::array<std::pair<std::string_view, char>, 6> kPlaces = {{
      {"Minus", '-'}, {"Equal", '='}, {"BracketLeft", '['}, {"BracketRight", ']'}, {"Backslash", '\\'}, {"Space", ' '},
  }};
  for (const auto& [name, character] : kPlaces) {
    if (name == code) return character;
  }
  return 0;
}

// Ctrl with a character key: the control codes of the PC keyboard.
std::optional<DosKey> CtrlCharacter(char place) {
  if (place >= 'a' && place <= 'z') return Character(place - 'a' + 1);
  switch (place) {
    case '2': case ' ': return Extended(3);
    case '[': return Character(27);
    case '\\': return Character(28);
    case ']': return Character(29);
    case '6': return Character(30);
    case '-': return Character(31);
    default: return std::nullopt;
  }
}

// A key that types one character: its code page 437 byte, when the page has it.
std::optional<DosKey> TypedCharacter(std::string_view key) {
  const Utf8Character c = DecodeUtf8(key);
  if (c.status != Utf8Status::Complete || c.length != key.size()) return std::nullopt;  // a name, not a character
  const std::string bytes = Utf8ToCp437(key);
  if (bytes.size() != 1) return std::nullopt;
  const auto byte = static_cast<std::uint8_t>(bytes[0]);
  if (byte < 32 || (byte == '?' && key != "?")) return std::nullopt;
  return Character(byte);
}

}  // namespace

std::optional<DosKey> DosKeyOfWebKey(const WebKeyPress& press) {
  const KeyModifiers mods = press.modifiers;
  if (int number = FunctionKeyNumber(press.key); number > 0) return Extended(FunctionKeyScanCode(number, mods));
  if (auto navigation = NavigationOf(press.key)) return Extended(NavigationScanCode(*navigation, mods));
  if (auto editing = EditingKey(press.key, mods)) return editing;
  const char place = PlaceCharacter(press.code);
  if (mods.alt) {
    if (std::uint8_t scan = AltScanCode(place); scan != 0) return Extended(scan);
    return std::nullopt;
  }
  if (mods.ctrl) return CtrlCharacter(place);
  return TypedCharacter(press.key);
}

}  // namespace quendix
