// The canvas front-end of the web edition: the display memory drawn into the page, keys, mouse.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quendix {

// Reads the 8 x 8 console font (a plain PSF file that the build put into the page's file
// system), and makes the canvas the active front-end. False, with the reason in whyNot, when
// the font cannot be used.
bool StartWebFrontend(const std::string& fontPath, std::string& whyNot);

// Types characters as a person would: each one when the program next waits for input with
// nothing left to read (a screen that clears what was typed ahead still gets them all).
void TypeWhenWaiting(const std::string& characters);

// What the program does for a request of the page (a button's work): the request's parts (its
// name first) in, the answer out. The front-end runs it from the program's own polls and waits.
using PageRequestHandler = std::function<std::string(const std::vector<std::string>& parts)>;
void SetPageRequestHandler(PageRequestHandler handler);

}  // namespace quendix
