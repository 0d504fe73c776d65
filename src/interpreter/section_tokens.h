// The token lines of a script section, made when a pass or an object part is about to run.
#pragma once

#include <vector>

#include "documents/script_document.h"
#include "script/token.h"

namespace quendix {

// Tokenizes every line of the section in order. The tokens point into the line texts (which the
// tokenizer upper-cases in places), so the lines must stay as they are while the tokens are used.
// When memory runs out the code is left pending (19 from the tokenizer, 21 for the array) and
// the lines tokenized so far are returned; callers test for a waiting code before they run them.
std::vector<TokenLine> TokenizeSection(ScriptLines& lines);

}  // namespace quendix
