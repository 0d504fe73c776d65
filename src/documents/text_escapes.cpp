// Escaping and unescaping code page 437 bytes for the document text form.
#include "documents/text_escapes.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace quendix {

namespace {

constexpr int kMinimumRun = 4;
constexpr std::size_t kMaximumRepeat = 4096;  // far above any field or line

bool NeedsHexEscape(unsigned char byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == 0xFF; }

std::string HexEscape(unsigned char byte) {
  // Five characters hold the backslash, the x, two digits and the terminating zero.
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Looks only at the text already written, so an escaped backslash followed by "x41" matches too;
// the "*" after it is then escaped needlessly but still decodes to "*".
bool EndsInHexEscape(const std::string& out) { return out.size() >= 4 && out.compare(out.size() - 4, 2, "\\x") == 0; }

// Appends one byte; atEnd says that nothing follows it, so a blank must be escaped.
void AppendByte(std::string& out, unsigned char byte, bool atEnd) {
  if (byte == 0) {
    out += "\\0";
  } else if (byte == '\\') {
    out += "\\\\";
  } else if (NeedsHexEscape(byte) || (byte == ' ' && atEnd) || (byte == '*' && EndsInHexEscape(out))) {
    out += HexEscape(byte);  // a "*" after "\xHH" would read as a repeat count
  } else {
    AppendUtf8(out, Cp437ToUnicode(byte));
  }
}

// The escape at text[i] (a backslash) appended to out; its length, or 0 when it is unknown.
std::size_t DecodeEscape(std::string_view text, std::size_t i, std::string& out) {
  if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '0')) {
    out += text[i + 1] == '0' ? '\0' : '\\';
    return 2;
  }
  // The length test must come first: it keeps the reads of text[i + 1] to text[i + 3] inside the
  // view, also for a lone backslash at the end.
  if (i + 4 > text.size() || text[i + 1] != 'x') return 0;
  int high = HexValue(text[i + 2]), low = HexValue(text[i + 3]);
  if (high < 0 || low < 0) return 0;
  std::size_t count = 1, length = 4;
  // A "*" that ends the text has no count after it and stays an ordinary character; a "*" followed
  // by anything but a number makes the escape unknown.
  if (i + 5 < text.size() && text[i + 4] == '*') {
    auto [end, error] = std::from_chars(text.data() + i + 5, text.data() + text.size(), count);
    if (error != std::errc() || count == 0 || count > kMaximumRepeat) return 0;
    // Measured from the backslash to the first character after the digits: "\x20*43" gives 7, and
    // 43 blanks are appended.
    length = static_cast<std::size_t>(end - (text.data() + i));
  }
  out.append(count, static_cast<char>(high * 16 + low));
  return length;
}

std::string CodePointName(char32_t codePoint) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
  return hex;
}

}  // namespace

std::string EscapeCp437(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) AppendByte(out, static_cast<unsigned char>(bytes[i]), i + 1 == bytes.size());
  return out;
}

std::string EscapeFieldCp437(std::string_view bytes) {
  std::size_t terminator = bytes.find('\0');
  // The terminator is cut off first, so a blank right before it counts as the last byte: "Hi "
  // plus a zero becomes "Hi\x20\0". Without a terminator, substr takes the whole field.
  std::string out = EscapeCp437(bytes.substr(0, terminator));
  if (terminator == std::string_view::npos) return out;
  out += "\\0";
  bool afterRun = false;  // a digit right after "\xHH*N" would read as part of N
  for (std::size_t i = terminator + 1; i < bytes.size();) {
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (run >= kMinimumRun) {
      out += HexEscape(byte) + "*" + std::to_string(run);
      i += run;
      afterRun = true;
    } else {
      // After "\x20*43" a plain "5" would be read as the count 435, so it is written as "\x35".
      if (afterRun && byte >= '0' && byte <= '9') {
        out += HexEscape(byte);
      } else {
        AppendByte(out, byte, i + 1 == bytes.size());
      }
      afterRun = false;
      // Shorter runs advance by one byte and are counted again from there, which cannot reach the
      // minimum.
      ++i;
    }
  }
  return out;
}

std::optional<std::string> UnescapeCp437(std::string_view text, std::string& problem) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\\') {
      std::size_t length = DecodeEscape(text, i, out);
      // Zero can stand for failure because the shortest valid escape is two characters long.
      if (length == 0) {
        problem = "unknown escape \"" + std::string(text.substr(i, 4)) + "\" (known: \\0 \\\\ \\xHH \\xHH*N)";
        return std::nullopt;
      }
      i += length;
      continue;
    }
    const Utf8Character character = DecodeUtf8(text.substr(i));
    if (character.status != Utf8Status::Complete) {
      problem = "the text is not valid UTF-8";
      return std::nullopt;
    }
    auto byte = UnicodeToCp437(character.codePoint);
    if (!byte) {
      problem = "the character " + CodePointName(character.codePoint) + " is not in code page 437";
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
    // Advances by the UTF-8 length, while out grows by one byte: "é" takes two bytes of text and
    // gives the single byte 0x82.
    i += character.length;
  }
  return out;
}

}  // namespace quendix
