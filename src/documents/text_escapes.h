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

// The same for the bytes of a fixed field: the text up to its terminator as above, then "\0" and
// the bytes kept after it, where runs of four or more equal bytes read "\xHH*N" (N times byte HH).
// An input field leaves blanks after the text, so "Hi" edited in a 48-byte field reads "Hi\0\x20*43".
std::string EscapeFieldCp437(std::string_view bytes);

// The bytes back from either form; nothing (with the problem set) for an unknown escape, invalid
// UTF-8 or a character that code page 437 does not have.
std::optional<std::string> UnescapeCp437(std::string_view text, std::string& problem);

}  // namespace quendix
