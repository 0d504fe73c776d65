// Browser key events to DOS key codes, the same codes the window gives for the same keys.
#pragma once

#include <optional>
#include <string_view>

#include "frontends/dos_key_codes.h"

namespace quendix {

// A key press as the browser reports it: KeyboardEvent.key (the character or the key's name,
// "F6", "ArrowUp", "a", "é") and KeyboardEvent.code (the key's place, "KeyA", "Digit1").
struct WebKeyPress {
  std::string_view key;
  std::string_view code;
  KeyModifiers modifiers;
};

// The DOS key of a press: function and movement keys as their scan codes (with Shift, Ctrl and
// Alt as the keyboard BIOS gave them), Enter, Esc, Backspace and Tab, Ctrl and Alt with a
// letter or digit by the key's place, and any other character in code page 437. Nothing for a
// lone modifier, a dead key or a character the code page lacks.
std::optional<DosKey> DosKeyOfWebKey(const WebKeyPress& press);

}  // namespace quendix
