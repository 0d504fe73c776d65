// The console font loader on the fonts installed on this machine, and on damaged files.
#include "frontends/console_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quendix {
namespace {

// The tests assert that both fonts load, so a machine without these files fails them rather than
// skipping. The first path must also stay at the head of TextFontCandidates(), which a test below
// compares with it.
const char* kDefaultFont = "/usr/share/consolefonts/default8x9.psf.gz";
const char* kVgaFont = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";

// Counts the lit pixels of a glyph, one byte for each row of eight: 0 is a blank cell, 64 a solid
// one.
int Bits(const std::array<std::uint8_t, 8>& rows) {
  int count = 0;
  for (std::uint8_t row : rows) count += __builtin_popcount(row);
  return count;
}

TEST(ConsoleFont, ReadsTheCodePage437FontOfConsoleData) {
  std::string error;
  auto font = LoadPsfFont(kDefaultFont, error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 8);
  EXPECT_EQ(font->height, 9);
  EXPECT_GE(font->glyphCount, 256);
  // The file's glyphs are 9 rows high but Bits takes 8, so one row is left out on the way; the
  // full block must still come out as 64.
  auto glyphs = Cp437FontByPosition(*font);
  ASSERT_TRUE(glyphs);
  EXPECT_EQ(Bits((*glyphs)[' ']), 0);
  EXPECT_EQ(Bits((*glyphs)[219]), 64);  // █ fills the cell
  EXPECT_GT(Bits((*glyphs)['A']), 8);
  // Together with the count of 8 below, this allows one lit pixel in each column, in row 3 or row
  // 4, and nothing elsewhere.
  EXPECT_EQ((*glyphs)[196][3] | (*glyphs)[196][4], 0xFF);  // ─ crosses the cell
  EXPECT_EQ(Bits((*glyphs)[196]), 8);
  EXPECT_NE((*glyphs)['A'], (*glyphs)['B']);
}

TEST(ConsoleFont, VgaFontIsMappedThroughItsUnicodeTable) {
  std::string error;
  auto font = LoadPsfFont(kVgaFont, error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->height, 8);
  EXPECT_FALSE(font->glyphOfCodePoint.empty());
  auto glyphs = Cp437FontByUnicode(*font);
  ASSERT_TRUE(glyphs);
  auto byPosition = LoadPsfFont(kDefaultFont, error);
  ASSERT_TRUE(byPosition);
  auto reference = Cp437FontByPosition(*byPosition);
  // The same characters where both fonts have them: letters, box lines, the full block, e acute.
  for (int byte : {int{'A'}, int{'g'}, 196, 219, 130}) {
    // Compares only blank against drawn, so the two fonts may shape a character differently.
    EXPECT_EQ(Bits((*glyphs)[byte]) > 0, Bits((*reference)[byte]) > 0) << byte;
  }
  EXPECT_EQ(Bits((*glyphs)[219]), 64);
  EXPECT_EQ(Bits((*glyphs)[0]), 0);
}

TEST(ConsoleFont, LoadsTheTextFontFromTheInstalledPackages) {
  std::string error;
  auto glyphs = LoadTextFont8x8(error);
  ASSERT_TRUE(glyphs) << error;
  EXPECT_EQ(Bits((*glyphs)[219]), 64);
  EXPECT_EQ(TextFontCandidates().front(), kDefaultFont);
}

TEST(ConsoleFont, DamagedFilesAreRefusedWithAReason) {
  auto folder = std::filesystem::temp_directory_path() / ("quendix-font-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of its statement, so the bytes are on file
  // before the loader opens the returned path.
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  };
  std::string error;
  // The length 4 is needed because the header holds a zero byte, where a plain C string would end.
  // It promises 256 glyphs of 8 bytes, 2048 in all, and 3 follow.
  EXPECT_FALSE(LoadPsfFont(write("short.psf", std::string("\x36\x04\x00\x08", 4) + "abc"), error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  EXPECT_FALSE(LoadPsfFont(write("text.psf", "hello, not a font"), error));
  EXPECT_NE(error.find("not a console font"), std::string::npos) << error;
  // With the magic, 28 bytes of 0xFF fill a 32-byte PSF2 header, so every size and count in it is
  // the largest 32-bit value.
  EXPECT_FALSE(LoadPsfFont(write("psf2.psf", std::string("\x72\xB5\x4A\x86", 4) + std::string(28, '\xFF')), error));
  EXPECT_FALSE(LoadPsfFont((folder / "missing.psf").string(), error));
  // A plain (not compressed) PSF1 of 256 glyphs 8 high reads by position.
  std::string plain = std::string("\x36\x04\x00\x08", 4) + std::string(256 * 8, '\0');
  // Glyph 'X' is number 88, so its top row is at 4 + 88 * 8 = 708. The value has its high bit set,
  // which shows that rows are read as unsigned bytes.
  plain[4 + 'X' * 8] = '\x81';
  auto font = LoadPsfFont(write("plain.psf", plain), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ((*Cp437FontByPosition(*font))['X'][0], 0x81);
  EXPECT_FALSE(Cp437FontByUnicode(*font));  // no Unicode table
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quendix
