// Console font files (PSF1 and PSF2, gzip-compressed or plain) of the console font packages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontends/psf_font.h"

namespace quendix {

// Reads a PSF1 or PSF2 file, gzip-compressed or not. Nothing, with the reason in error, when the
// file cannot be read or is not a whole console font.
std::optional<PsfFont> LoadPsfFont(const std::string& path, std::string& error);

// The font files tried in order: console-data's code page 437 font, then console-setup's VGA 8 x 8 fonts.
std::vector<std::string> TextFontCandidates();
// Loads the first usable candidate. Nothing, with a message naming the packages, when none is usable.
std::optional<TextFont8x8> LoadTextFont8x8(std::string& error);

}  // namespace quendix
