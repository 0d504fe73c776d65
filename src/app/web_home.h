// The web edition's start folder: the shipped files put into the browser's storage on the first visit.
#pragma once

#include <string>

namespace quendix {

// On the first visit (home has no marker yet) copies every file of shipped into home, each only
// where home has none of that name, and leaves the marker; afterwards only the help files are
// brought up to date, so F1 shows the manual of the page that runs. False, with the reason in
// whyNot, when the files cannot be copied.
bool PrepareWebHome(const std::string& shipped, const std::string& home, std::string& whyNot);

// The marker's name: a name outside the DOS form, so that no file list shows it.
inline constexpr const char* kWebHomeMarker = ".quendix-shipped";

}  // namespace quendix
