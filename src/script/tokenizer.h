// Turns one script line into its tokens.
#pragma once

#include <optional>
#include <vector>

#include "script/token.h"

namespace quendix {

// Tokenizes a modifiable, zero-terminated line of code page 437 text. Single letters and the
// contents of string literals are upper-cased in the line. Returns nothing when memory runs out
// (ErrorCode 19 has then been raised). The tokens point into the line, which must outlive them.
// offsets, when given, receives the byte offset in the line where each token begins (the end
// token's is the length of the line).
std::optional<TokenLine> TokenizeLine(char* line, std::vector<int>* offsets = nullptr);

}  // namespace quendix
