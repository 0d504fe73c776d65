// The help files in memory: the compressed text, its word list, and how rows are drawn from them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quendix {

inline constexpr const char* kHelpTextFileName = "quendix.hlp";
inline constexpr const char* kHelpWordFileName = "quendix.lex";
constexpr int kHelpTextBytes = 64000;       // at most this much of the text is read
constexpr int kHelpWordBytes = 56000;       // the word list: 16 bytes a word
constexpr int kHelpWordSlots = kHelpWordBytes / 16;
constexpr int kHelpWordChars = 15;
constexpr int kHelpRowCells = 74;
constexpr std::uint8_t kHelpTextEnd = 1;

// Inside a line: code 5, 6 or 7 and a count n give n blanks, n characters 196 or n characters
// 205; code 8 and a 16-bit value v give word (v AND 3FFCh) / 4 of the word list.
enum HelpCode : std::uint8_t {
  kHelpBlanks = 5,
  kHelpSingleLine = 6,
  kHelpDoubleLine = 7,
  kHelpWord = 8,
};

struct HelpText {
  // Lines ended by a zero byte, the whole ended by the byte 1; a text that lacks its end byte
  // gets one after its last byte read, so nothing ever runs past the buffer.
  std::vector<std::uint8_t> text;
  std::vector<std::array<char, kHelpWordChars + 1>> words;  // zero-terminated
};
using HelpRow = std::array<std::uint8_t, kHelpRowCells>;

// The text buffer from the bytes of "quendix.hlp" (at most 64000 of them are taken).
std::vector<std::uint8_t> HelpTextFromBytes(std::string_view bytes);
// The word slots from the bytes of "quendix.lex": zero-terminated words, in order. A word longer
// than 15 characters is cut, words beyond the 3500 slots are not taken.
std::vector<std::array<char, kHelpWordChars + 1>> HelpWordsFromBytes(std::string_view bytes);
// Reads both files from the current directory; false when either cannot be read.
bool ReadHelpFiles(HelpText& help);

// The first place at or after from where key stands, as the start of the line that holds it (or
// of the line before, when the key opens its line); nothing when the end byte comes first.
std::optional<int> SearchHelpText(const HelpText& help, int from, std::string_view key);
// The start of the line before the line at top (0 stays 0).
int PreviousHelpLine(const HelpText& help, int top);
// The start of the line after the line at top; the last line stays where it is.
int NextHelpLine(const HelpText& help, int top);
// Draws the bytes from position into row: at most 74 cells, the rest blank; a longer line is
// cut there and continues on the next row. Returns where the next row starts (after the zero
// byte that ends a line). At the end byte the row is blank and the position stays.
int RenderHelpRow(const HelpText& help, int position, HelpRow& row);

}  // namespace quendix
