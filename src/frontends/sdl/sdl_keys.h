// SDL key events to DOS key codes: the keys that do not come as text (function and movement keys,
// Enter, Esc, Backspace, Tab, Ctrl and Alt combinations).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "frontends/dos_key_codes.h"

namespace quendix {

// The DOS code of a key press with the SDL modifier state, or nothing when the key is a plain
// character (that arrives as text input) or has no DOS code.
std::optional<DosKey> DosKeyOfSdlKey(SDL_Keycode key, std::uint16_t modifiers);

// True when text input should be ignored because Ctrl or left Alt is held (the key event gave
// the code); AltGr keeps its characters.
bool TextInputSuppressed(std::uint16_t modifiers);

}  // namespace quendix
