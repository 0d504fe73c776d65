// The window front-end: the text screen from an 8 x 8 console font, graphics doubled, keys and mouse.
#pragma once

#include <string>

namespace quendix {

// Opens the window and makes it the active front-end. False, with the reason in whyNot, when
// there is no usable console font or no display.
bool StartSdlFrontend(std::string& whyNot);

}  // namespace quendix
