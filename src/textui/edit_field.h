// The one-line input field: edit kinds with their filters, conversions and symbol substitution.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/system_config.h"
#include "textui/key_codes.h"

namespace quendix {

enum EditKind : int {
  kEditName = 1,        // letters and digits, a letter first, upper case
  kEditDigits = 2,
  kEditText = 3,        // any character 32..255
  kEditScriptUpper = 4, // upper case, then the symbol substitution
  kEditScriptLine = 5,  // a 72-cell scrolled script line, the symbol substitution
  kEditReal = 6,        // digits . + - E e
  kEditDirectory = 8,   // letters, digits, "\" and ":", a letter first, upper case
  kEditYesNo = 9,       // "Y" or "N", lower case turned upper first
  kEditSearch = 10,     // any character, the symbol substitution
};

constexpr int kScriptLineCells = 72;

// The cursor and window offset shared by every field; a kind-5 field continues from them.
struct EditFieldState {
  int cursor = 0;
  int offset = 0;
};
EditFieldState& TheEditFieldState();

// The character the symbol substitution types for c (c itself when it has none).
std::uint8_t SubstituteSymbol(std::uint8_t c);
// The character a field of the kind takes for a typed c at position, or -1 when it is rejected.
int FilterEditCharacter(int kind, int position, std::uint8_t c);

// Edits the zero-terminated text in place at (column, row) and returns the key that ended the
// edit. The buffer holds at least width + 1 bytes; the field shows width cells (72 for kind 5).
// savedFlag becomes 0 whenever the text changes. Trailing blanks are removed on return.
int EditField(char* text, int column, int row, int width, int kind, std::int16_t& savedFlag);
// The same on a string (at most width characters are kept).
int EditField(std::string& text, int column, int row, int width, int kind, std::int16_t& savedFlag);
// The same on a fixed field (a setting, a directory): the bytes beyond width + 1 stay as they are.
template <std::size_t N>
int EditField(std::array<char, N>& field, int column, int row, int width, int kind, std::int16_t& savedFlag) {
  if (width + 1 > static_cast<int>(N)) width = static_cast<int>(N) - 1;
  return EditField(field.data(), column, row, width, kind, savedFlag);
}

}  // namespace quendix
