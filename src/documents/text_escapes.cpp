// Escaping and unescaping code page 437 bytes for the document text form.
#include "documents/text_escapes.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace quendix {

namespace {

bool NeedsHexEscape(unsigned char byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == 0xFF; }

std::string HexEscape(unsigned char byte) {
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

// Decodes one UTF-8 code point at i; 0 length when the bytes are not valid UTF-8.
int DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint) {
  auto lead = static_cast<unsigned char>(text[i]);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return length;
}

// The escape at text[i] (a backslash); its byte and length, or 0 length when it is unknown.
int DecodeEscape(std::string_view text, std::size_t i, char& byte) {
  if (i + 1 >= text.size()) return 0;
  if (text[i + 1] == '\\' || text[i + 1] == '0') {
    byte = text[i + 1] == '0' ? '\0' : '\\';
    return 2;
  }
  if (text[i + 1] != 'x' || i + 4 > text.size()) return 0;
  int high = HexValue(text[i + 2]), low = HexValue(text[i + 3]);
  if (high < 0 || low < 0) return 0;
  byte = static_cast<char>(high * 16 + low);
  return 4;
}

}  // namespace

std::string EscapeCp437(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0) {
      out += "\\0";
    } else if (byte == '\\') {
      out += "\\\\";
    } else if (NeedsHexEscape(byte) || (byte == ' ' && i + 1 == bytes.size())) {
      out += HexEscape(byte);
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

std::optional<std::string> UnescapeCp437(std::string_view text, std::string& problem) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\\') {
      char byte = 0;
      int length = DecodeEscape(text, i, byte);
      if (length == 0) {
        problem = "unknown escape \"" + std::string(text.substr(i, 4)) + "\" (known: \\0 \\\\ \\xHH)";
        return std::nullopt;
      }
      out += byte;
      i += static_cast<std::size_t>(length);
      continue;
    }
    char32_t codePoint = 0;
    int length = DecodeUtf8(text, i, codePoint);
    if (length == 0) {
      problem = "the text is not valid UTF-8";
      return std::nullopt;
    }
    auto byte = UnicodeToCp437(codePoint);
    if (!byte) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
      problem = std::string("the character ") + hex + " is not in code page 437";
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace quendix
