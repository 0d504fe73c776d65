// Console fonts in memory: the PSF1 and PSF2 headers field by field, the Unicode table, code page 437.
#include "frontends/psf_font.h"

#include <algorithm>

#include "platform/cp437.h"

namespace quendix {

namespace {

// Turns the bytes of a console font into a PsfFont and that into 8 x 8 glyphs for the 256 bytes of
// code page 437. ParsePsfFont picks the format by its leading bytes; the format's parser checks
// the sizes, copies the bitmaps and, when a flag says so, reads the Unicode table behind them. The
// two Cp437 functions then choose a glyph for each byte, by position or through that table, and
// both cut it out with GlyphRows.
constexpr std::uint32_t kPsf2Magic = 0x864AB572;

// Reads four bytes, lowest first: 72 B5 4A 86 gives 864AB572h. The caller makes sure that at + 3
// is inside data. The casts come before the shifts so that a top byte of 80h or more does not
// reach the sign bit of an int.
std::uint32_t U32At(const std::vector<std::uint8_t>& data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
         (static_cast<std::uint32_t>(data[at + 2]) << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

// PSF1 table: per glyph, 16-bit code points up to FFFFh; FFFEh starts a sequence (skipped).
void ReadPsf1Unicode(const std::vector<std::uint8_t>& data, std::size_t at, PsfFont& font) {
  for (int glyph = 0; glyph < font.glyphCount && at + 1 < data.size(); ++glyph) {
    bool inSequence = false;
    while (at + 1 < data.size()) {
      unsigned value = data[at] | (data[at + 1] << 8);
      at += 2;
      if (value == 0xFFFF) break;
      // Once set, this skips all values up to the glyph's FFFFh. Single code points go in with
      // try_emplace, so the first glyph to claim one keeps it.
      if (value == 0xFFFE) inSequence = true;
      else if (!inSequence) font.glyphOfCodePoint.try_emplace(static_cast<char32_t>(value), glyph);
    }
  }
}

// PSF2 table: per glyph, UTF-8 code points; FEh starts a sequence, FFh ends the glyph.
void ReadPsf2Unicode(const std::vector<std::uint8_t>& data, std::size_t at, PsfFont& font) {
  for (int glyph = 0; glyph < font.glyphCount && at < data.size(); ++glyph) {
    std::size_t end = at;
    while (end < data.size() && data[end] != 0xFF) ++end;
    // Without an FEh this equals end, and the whole entry counts as single code points.
    std::size_t sequence = std::find(data.begin() + static_cast<std::ptrdiff_t>(at),
                                     data.begin() + static_cast<std::ptrdiff_t>(end), 0xFE) - data.begin();
    std::string single(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(sequence));
    for (std::size_t i = 0; i < single.size();) {
      const Utf8Character c = DecodeUtf8(std::string_view(single).substr(i));
      if (c.status != Utf8Status::Complete) break;  // a damaged table maps nothing more of this glyph
      font.glyphOfCodePoint.try_emplace(c.codePoint, glyph);
      i += c.length;
    }
    // Steps over the FFh. When the last entry has none, at passes the end of data and the loop
    // stops.
    at = end + 1;
  }
}

bool ParsePsf1(const std::vector<std::uint8_t>& data, PsfFont& font, std::string& error) {
  if (data.size() < 4) return false;
  int mode = data[2];
  // Bit 0 of the mode byte selects 512 glyphs instead of 256. Rows are one byte wide, so the
  // height is also the bytes per glyph.
  font = PsfFont{.width = 8, .height = data[3], .glyphCount = (mode & 1) ? 512 : 256, .bytesPerRow = 1};
  std::size_t size = static_cast<std::size_t>(font.glyphCount) * font.height;
  // With 256 glyphs of height 8 the bitmaps take 2048 bytes, so the file needs at least 2052.
  if (font.height == 0 || data.size() < 4 + size) {
    error = "the PSF1 font is cut short";
    return false;
  }
  font.bitmaps.assign(data.begin() + 4, data.begin() + 4 + static_cast<std::ptrdiff_t>(size));
  if (mode & 2) ReadPsf1Unicode(data, 4 + size, font);
  return true;
}

bool ParsePsf2(const std::vector<std::uint8_t>& data, PsfFont& font, std::string& error) {
  if (data.size() < 32) {
    error = "the PSF2 header is cut short";
    return false;
  }
  std::uint32_t headerSize = U32At(data, 8), flags = U32At(data, 12), count = U32At(data, 16);
  std::uint32_t glyphBytes = U32At(data, 20), height = U32At(data, 24), width = U32At(data, 28);
  // Rows are padded to whole bytes: width 8 takes 1, width 9 takes 2.
  std::uint32_t bytesPerRow = (width + 7) / 8;
  // The limits are tested before the products, which keeps these small: a glyph has at most 8 * 64
  // = 512 bytes. The sum is done in std::size_t.
  if (width == 0 || height == 0 || count == 0 || count > 65536 || width > 64 || height > 64 ||
      glyphBytes != bytesPerRow * height || headerSize < 32 || data.size() < headerSize + std::size_t{count} * glyphBytes) {
    error = "the PSF2 font is damaged or cut short";
    return false;
  }
  font = PsfFont{.width = static_cast<int>(width), .height = static_cast<int>(height),
                 .glyphCount = static_cast<int>(count), .bytesPerRow = static_cast<int>(bytesPerRow)};
  std::size_t size = std::size_t{count} * glyphBytes;
  // The bitmaps start at headerSize, not at 32, since a header may be longer than the fields read
  // here.
  font.bitmaps.assign(data.begin() + headerSize, data.begin() + static_cast<std::ptrdiff_t>(headerSize + size));
  if (flags & 1) ReadPsf2Unicode(data, headerSize + size, font);
  return true;
}

// Rows 0..7 of a glyph, its leftmost 8 pixels; a font lower than 8 rows leaves the rest blank.
std::array<std::uint8_t, 8> GlyphRows(const PsfFont& font, int glyph) {
  std::array<std::uint8_t, 8> rows{};
  for (int row = 0; row < 8 && row < font.height; ++row) {
    // Takes the first byte of the row. Glyph 65, row 3 of a font 16 high with 2 bytes a row is at
    // (65 * 16 + 3) * 2 = 2086. The glyph must be below glyphCount.
    rows[row] = font.bitmaps[(static_cast<std::size_t>(glyph) * font.height + row) * font.bytesPerRow];
  }
  return rows;
}

}  // namespace

std::optional<PsfFont> ParsePsfFont(const std::vector<std::uint8_t>& data, std::string& error) {
  PsfFont font;
  bool ok = false;
  if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    ok = ParsePsf1(data, font, error);
  } else if (data.size() >= 4 && U32At(data, 0) == kPsf2Magic) {
    ok = ParsePsf2(data, font, error);
  } else {
    error = "not a console font";
  }
  if (!ok) return std::nullopt;
  return font;
}

std::optional<TextFont8x8> Cp437FontByPosition(const PsfFont& font) {
  if (font.glyphCount < 256 || font.width < 8 || font.height < 8) return std::nullopt;
  TextFont8x8 glyphs{};
  for (int byte = 0; byte < 256; ++byte) glyphs[byte] = GlyphRows(font, byte);
  return glyphs;
}

std::optional<TextFont8x8> Cp437FontByUnicode(const PsfFont& font) {
  if (font.glyphOfCodePoint.empty() || font.width < 8 || font.height < 8) return std::nullopt;
  auto glyphOf = [&font](char32_t code) -> int {
    auto found = font.glyphOfCodePoint.find(code);
    return found == font.glyphOfCodePoint.end() ? -1 : found->second;
  };
  // A font without a "?" gives -1, which becomes glyph 0, so the index stays valid.
  int unknown = std::max(0, glyphOf(U'?'));
  TextFont8x8 glyphs{};
  for (int byte = 0; byte < 256; ++byte) {
    // Byte 0 is drawn as a space, like byte 32, without asking the code page mapping.
    int glyph = byte == 0 || byte == 32 ? glyphOf(U' ') : glyphOf(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    glyphs[byte] = GlyphRows(font, glyph >= 0 ? glyph : unknown);
  }
  return glyphs;
}

}  // namespace quendix
