// TokenizeSection: one TokenLine per script line.
#include "interpreter/section_tokens.h"

#include <new>

#include "core/error_channel.h"
#include "script/tokenizer.h"

namespace quendix {

// Builds the token array in script order and ends it at the first line that fails.
std::vector<TokenLine> TokenizeSection(ScriptLines& lines) {
  std::vector<TokenLine> tokens;
  try {
    // With the room reserved first, running out of memory for the array shows before a line is
    // tokenized.
    tokens.reserve(lines.size());
    for (std::string& line : lines) {
      std::optional<TokenLine> tokenized = TokenizeLine(line.data());
      if (!tokenized) break;
      tokens.push_back(std::move(*tokenized));
    }
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorOutOfMemory);
  }
  return tokens;
}

}  // namespace quendix
