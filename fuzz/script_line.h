// The script line a fuzz input stands for, as a section's line record holds it.
#pragma once

#include <string>
#include <string_view>

namespace quendix {

// The input up to its first zero byte or line end, at most 255 characters: what a line of a
// document can hold and the tokenizer reads. Returned zero-terminated, ready to tokenize.
inline std::string ScriptLineOf(std::string_view input) {
  std::string line(input.substr(0, input.find_first_of(std::string_view("\0\r\n", 3))));
  if (line.size() > 255) line.resize(255);
  return line;
}

}  // namespace quendix
