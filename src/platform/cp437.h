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

}  // namespace quendix
