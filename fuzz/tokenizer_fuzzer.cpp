// Fuzz target: one script line through the tokenizer.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "script/tokenizer.h"
#include "script_line.h"

// The tokens end with exactly one end token, and every text a token has points into the line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  StartFuzzLine();
  std::string line = ScriptLineOf(InputText(data, size));
  const std::size_t length = line.size();
  std::optional<TokenLine> tokens = TokenizeLine(line.data());
  FuzzCheck(tokens.has_value(), "a line tokenizes");
  FuzzCheck(!tokens->empty() && tokens->back().kind == kTokenEnd, "the tokens end with the end token");
  FuzzCheck(line.size() == length, "tokenizing keeps the line's length");
  for (std::size_t i = 0; i < tokens->size(); ++i) {
    const Token& token = (*tokens)[i];
    FuzzCheck(token.kind != kTokenEnd || i + 1 == tokens->size(), "only the last token is the end token");
    if (const char* text = TextAt(*tokens, static_cast<int>(i))) {
      FuzzCheck(text >= line.data() && text <= line.data() + length, "a token's text points into its line");
    }
  }
  return 0;
}
