// The SDL key table: movement and function keys by keycode, Ctrl and Alt combinations by character.
#include "frontends/sdl/sdl_keys.h"

#include <array>
#include <utility>

#include "frontends/dos_key_codes.h"

namespace quendix {

namespace {

// Translates an SDL keycode and its modifier bits into the character or extended code a DOS
// program reads. DosKeyOfSdlKey asks for a function key, a movement key, an editing key, an Alt
// code and a Ctrl code in that order, and the first match wins. Ordinary typing gives no code here
// and comes in as SDL text instead; TextInputSuppressed holds that text back while Ctrl or left
// Alt is down, so one key press is not entered twice.
KeyModifiers ModifiersOf(std::uint16_t modifiers) {
  // Only the left Alt counts, since the right one is AltGr on many keyboards and has to keep
  // producing text.
  return {.shift = (modifiers & KMOD_SHIFT) != 0, .ctrl = (modifiers & KMOD_CTRL) != 0,
          .alt = (modifiers & KMOD_LALT) != 0};
}

DosKey Extended(int code) { return {.extended = true, .code = static_cast<std::uint8_t>(code)}; }
DosKey Character(int code) { return {.extended = false, .code = static_cast<std::uint8_t>(code)}; }

std::optional<NavigationKey> NavigationOf(SDL_Keycode key, bool numLock) {
  static constexpr std::array<std::pair<SDL_Keycode, NavigationKey>, 10> kKeys = {{
      {SDLK_HOME, NavigationKey::Home}, {SDLK_UP, NavigationKey::Up},       {SDLK_PAGEUP, NavigationKey::PgUp},
      {SDLK_LEFT, NavigationKey::Left}, {SDLK_RIGHT, NavigationKey::Right}, {SDLK_END, NavigationKey::End},
      {SDLK_DOWN, NavigationKey::Down}, {SDLK_PAGEDOWN, NavigationKey::PgDn}, {SDLK_INSERT, NavigationKey::Ins},
      {SDLK_DELETE, NavigationKey::Del},
  }};
  // The keypad moves when Num Lock is off, in the layout of the PC keyboard.
  static constexpr std::array<std::pair<SDL_Keycode, NavigationKey>, 10> kKeypad = {{
      {SDLK_KP_7, NavigationKey::Home}, {SDLK_KP_8, NavigationKey::Up},       {SDLK_KP_9, NavigationKey::PgUp},
      {SDLK_KP_4, NavigationKey::Left}, {SDLK_KP_6, NavigationKey::Right},    {SDLK_KP_1, NavigationKey::End},
      {SDLK_KP_2, NavigationKey::Down}, {SDLK_KP_3, NavigationKey::PgDn},     {SDLK_KP_0, NavigationKey::Ins},
      {SDLK_KP_PERIOD, NavigationKey::Del},
  }};
  for (const auto& [code, navigation] : kKeys) {
    if (code == key) return navigation;
  }
  // With Num Lock on, keypad digits find no movement key and are left to text input.
  if (!numLock) {
    for (const auto& [code, navigation] : kKeypad) {
      if (code == key) return navigation;
    }
  }
  return std::nullopt;
}

int FunctionKeyNumber(SDL_Keycode key) {
  // Relies on SDL numbering F1 to F12 consecutively: F5 is 4 + 1 = 5. The result 0 means no
  // function key.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int>(key - SDLK_F1) + 1;
  return 0;
}

// Enter, Esc, Backspace and Tab, which come as key events, not as text.
std::optional<DosKey> EditingKey(SDL_Keycode key, KeyModifiers mods) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return mods.alt ? Extended(28) : mods.ctrl ? Character(10) : Character(13);
    case SDLK_ESCAPE: return Character(27);
    case SDLK_BACKSPACE: return mods.alt ? Extended(14) : mods.ctrl ? Character(127) : Character(8);
    case SDLK_TAB: return mods.alt ? Extended(165) : mods.ctrl ? Extended(148) : mods.shift ? Extended(15) : Character(9);
    default: return std::nullopt;
  }
}

// Ctrl with a character key: the control codes of the PC keyboard.
std::optional<DosKey> CtrlCharacter(SDL_Keycode key) {
  // Letter keycodes are the lower case ones even with Shift, so Ctrl-C is 2 + 1 = 3.
  if (key >= SDLK_a && key <= SDLK_z) return Character(static_cast<int>(key - SDLK_a) + 1);
  switch (key) {
    // Extended, which keeps it apart from the plain character 3 of Ctrl-C.
    case SDLK_2: case SDLK_AT: case SDLK_SPACE: return Extended(3);
    case SDLK_LEFTBRACKET: return Character(27);
    case SDLK_BACKSLASH: return Character(28);
    case SDLK_RIGHTBRACKET: return Character(29);
    case SDLK_6: return Character(30);
    case SDLK_MINUS: return Character(31);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<DosKey> DosKeyOfSdlKey(SDL_Keycode key, std::uint16_t modifiers) {
  KeyModifiers mods = ModifiersOf(modifiers);
  if (int number = FunctionKeyNumber(key); number > 0) return Extended(FunctionKeyScanCode(number, mods));
  if (auto navigation = NavigationOf(key, (modifiers & KMOD_NUM) != 0)) {
    return Extended(NavigationScanCode(*navigation, mods));
  }
  // Has to precede the Alt and Ctrl steps: CtrlCharacter knows neither Enter nor Backspace, so
  // their Ctrl codes would be lost.
  if (auto editing = EditingKey(key, mods)) return editing;
  // The range check comes before the cast because a larger keycode would be cut to its low byte:
  // 322 would become 66 and pass for "B".
  if (mods.alt && key > 0 && key < 128) {
    if (std::uint8_t scan = AltScanCode(static_cast<char>(key)); scan != 0) return Extended(scan);
  }
  // Also reached with Alt held when the key has no Alt code, so Ctrl-Alt-[ gives 27.
  if (mods.ctrl) return CtrlCharacter(key);
  return std::nullopt;
}

bool TextInputSuppressed(std::uint16_t modifiers) { return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0; }

}  // namespace quendix
