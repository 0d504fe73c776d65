// A fingerprint of everything that decides an animation's pictures, so that frame ranges compiled
// apart (on other machines, at other times) can be told to belong together before they are joined.
#pragma once

#include <cstdint>

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// FNV-1a over the engine version, the starting time and time increment (not the number of
// frames, so a longer animation's first ranges match a shorter one's), the lines of the camera,
// the objects up to the end marker, the lights, the object parts of every object file, read from
// the current directory, every data file there (names and bytes) when a line READs one, and the
// drawing settings and glyph scripts of config. Equal inputs give equal fingerprints.
std::uint32_t AnimationFingerprint(const AnimationDocument& document, const SystemConfig& config);

}  // namespace quendix
