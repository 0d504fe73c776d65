// The window front-end: the text screen from an 8 x 8 console font, graphics doubled, keys and mouse.
#pragma once

#include <string>
#include <string_view>

namespace quendix {

// Opens the window and makes it the active front-end. False, with the reason in whyNot, when
// there is no usable console font, no SDL2 library to load or no display.
bool StartSdlFrontend(std::string& whyNot);
// True for an SDL video driver that shows a window to a person ("x11", "wayland", "KMSDRM"),
// false for those that draw nowhere ("offscreen", "dummy", "evdev").
bool IsDisplayVideoDriver(std::string_view driver);

}  // namespace quendix
