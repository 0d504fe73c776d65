// Turns one script line into its tokens.
#pragma once

#include <optional>

#include "script/token.h"

namespace quendix {

// Tokenizes a modifiable, zero-terminated line of code page 437 text. Single letters and the
// contents of string literals are upper-cased in the line. Returns nothing when memory runs out
// (ErrorCode 19 has then been raised). The tokens point into the line, which must outlive them.
std::optional<TokenLine> TokenizeLine(char* line);

}  // namespace quendix
