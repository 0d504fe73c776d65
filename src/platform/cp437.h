// Code page 437 and Unicode: the screens hold code page 437 bytes; hosts speak UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendix {

// The code point that byte shows as (0..31 and 127 as their glyphs, 0 as a blank).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte that shows the code point, if code page 437 has it. Plain ASCII maps to itself;
// control codes other than the glyphs are not mapped.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Whole texts. Cp437ToUtf8 keeps line feeds, carriage returns and tabs as they are.
std::string Cp437ToUtf8(std::string_view text);
// Decodes UTF-8; a code point without a code page 437 byte becomes "?"; invalid bytes too.
std::string Utf8ToCp437(std::string_view text);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// The one UTF-8 decoder: the character at the start of some bytes.
enum class Utf8Status {
  Complete,    // a whole character
  Incomplete,  // the right beginning of a character, but the bytes end before it does
  Invalid,     // no character starts here
};
struct Utf8Character {
  Utf8Status status = Utf8Status::Invalid;
  char32_t codePoint = 0;  // Complete: the character
  std::size_t length = 0;  // Complete: its bytes; Invalid: the bytes up to the one that breaks it (1 or more)
};
// Decodes the character at the start of bytes; an empty text is Incomplete.
Utf8Character DecodeUtf8(std::string_view bytes);

}  // namespace quendix
