// Code page 437 conversions over one table; the reverse lookup is built once.
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace quendix {

namespace {

constexpr std::array<char32_t, 256> kCp437 = {
#include "platform/cp437_table.inc"
};

const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
  static const std::unordered_map<char32_t, std::uint8_t> reverse = [] {
    std::unordered_map<char32_t, std::uint8_t> map;
    // Counting down lets the lowest byte win where several show the same code point. Byte 0 is
    // left out, so its blank is not entered here.
    for (int i = 255; i >= 1; --i) map[kCp437[i]] = static_cast<std::uint8_t>(i);
    // This runs last so that 0..127 override the glyph entries and map to themselves; a line feed
    // in UTF-8 text thus stays byte 10.
    for (int i = 0; i < 128; ++i) map[static_cast<char32_t>(i)] = static_cast<std::uint8_t>(i);
    return map;
  }();
  return reverse;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) { return kCp437[byte]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  const auto& reverse = ReverseTable();
  auto it = reverse.find(codePoint);
  if (it == reverse.end()) return std::nullopt;
  return it->second;
}

// The lead byte tells the length and each further byte carries six bits: U+2588 becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The unsigned loop variable keeps bytes from 128 up positive where char is signed.
  for (unsigned char byte : text) {
    if (byte == '\n' || byte == '\r' || byte == '\t') {
      out += static_cast<char>(byte);
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

Utf8Character DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {Utf8Status::Incomplete, 0, 0};
  auto lead = static_cast<unsigned char>(bytes[0]);
  // The top bits of the lead byte give the length: 110 two, 1110 three, 11110 four. A continuation
  // byte (10) or anything from F8 up gives 0.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0) return {Utf8Status::Invalid, 0, 1};
  // The mask strips the length bits: for three bytes 0x7F >> 3 is 0x0F, which leaves the four bits
  // that belong to the character.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    // Bytes are checked in order, so a wrong byte before the end makes the text Invalid, not
    // Incomplete.
    if (k >= bytes.size()) return {Utf8Status::Incomplete, 0, 0};
    auto next = static_cast<unsigned char>(bytes[k]);
    if ((next & 0xC0) != 0x80) return {Utf8Status::Invalid, 0, k};
    code = (code << 6) | (next & 0x3F);
  }
  return {Utf8Status::Complete, code, length};
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Character c = DecodeUtf8(text.substr(i));
    if (c.status != Utf8Status::Complete) {  // each byte that starts no character is one "?"
      out += '?';
      // Only one byte is skipped, whatever the decoder's length says: E2 96 at the end of the text
      // gives two question marks.
      ++i;
      continue;
    }
    auto byte = UnicodeToCp437(c.codePoint);
    out += byte ? static_cast<char>(*byte) : '?';
    i += c.length;
  }
  return out;
}

}  // namespace quendix
