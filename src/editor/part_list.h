// The part list: the named entries of a document (object parts, or the objects of an animation).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

enum PartListMode : int {
  kPartListObjectParts = 1,       // names of up to 31 characters, opened as object part details
  kPartListAnimationObjects = 2,  // object file names of up to 8, opened as their action details
};

// An entry whose name starts with this character is a separator: it holds no lines.
constexpr char kSeparatorCharacter = '\xC4';

// Opens page 2 with title and lets the user add, open, move, copy and delete entries until Esc.
// savedFlag becomes 0 at every change. The page stays on the screen for the caller to close with
// PopWindow. Returns the number of entries.
int EditPartList(std::vector<ObjectPart>& parts, PartListMode mode, std::string_view title, std::int16_t& savedFlag,
                 SystemConfig& config);

}  // namespace quendix
