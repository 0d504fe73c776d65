// Code page 437 bytes in the readable text form of documents: UTF-8 with a few escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendix {

// The UTF-8 form of code page 437 bytes. Bytes that a text editor would lose or hide are escaped:
// 0 as "\0", "\" as "\\", tab, line feed, carriage return and 255 as "\xHH", and a blank at the
// very end as "\x20", so that trailing blanks survive editors that strip them.
std::string EscapeCp437(std::string_view bytes);

// The bytes back from such a text; nothing (with the problem set) for an unknown escape, invalid
// UTF-8 or a character that code page 437 does not have.
std::optional<std::string> UnescapeCp437(std::string_view text, std::string& problem);

}  // namespace quendix
