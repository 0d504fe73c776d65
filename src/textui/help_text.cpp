// The help files in memory: reading them, searching the keys, stepping by lines, drawing rows.
#include "textui/help_text.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/dos_files.h"

namespace quendix {

namespace {

// The whole file, or at most limit bytes of it; nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const char* name, std::size_t limit) {
  DosFileHandle file = OpenDosFile(name, DosOpenMode::Read);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  while (bytes.size() < limit) {
    // The last request shrinks to what is left of the limit. The loop condition keeps the
    // subtraction from wrapping.
    std::size_t got = ReadDosFile(*file, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return bytes;
}

// A code's count or value byte; 0 and 1 end lines and the text, so they never belong to a code.
bool IsOperand(std::uint8_t byte) { return byte > kHelpTextEnd; }

void PutCells(HelpRow& row, int& cells, std::uint8_t character, int count) {
  // cells goes on counting past the end of the row while nothing is written there. A large count
  // thus fills the row and ends the loop in RenderHelpRow.
  for (int i = 0; i < count; ++i, ++cells) {
    if (cells < kHelpRowCells) row[static_cast<std::size_t>(cells)] = character;
  }
}

void PutWord(const HelpText& help, HelpRow& row, int& cells, std::uint8_t low, std::uint8_t high) {
  // The mask drops the two lowest and two highest bits: low 0Bh and high 41h form 410Bh, which
  // leaves 0108h and gives word 66. The ignored bits let word 0 be stored as 03h 40h, with neither
  // byte looking like an end code.
  std::size_t index = static_cast<std::size_t>(((high << 8 | low) & 0x3FFC) >> 2);
  if (index >= help.words.size()) return;
  for (char c : help.words[index]) {
    if (c == '\0') break;
    PutCells(row, cells, static_cast<std::uint8_t>(c), 1);
  }
}

// Draws one character or code at position into the row; returns the position after it.
int RenderItem(const HelpText& help, int position, HelpRow& row, int& cells) {
  const std::vector<std::uint8_t>& text = help.text;
  std::uint8_t code = text[static_cast<std::size_t>(position++)];
  // Reading one byte ahead stays inside the text, because RenderHelpRow calls this only on a byte
  // that is not the end byte, and the end byte comes last.
  std::uint8_t next = text[static_cast<std::size_t>(position)];
  switch (code) {
    case kHelpBlanks:
    case kHelpSingleLine:
    case kHelpDoubleLine: {
      // An end code in place of the operand is not consumed, so the caller's loop finds it and
      // stops there.
      if (!IsOperand(next)) return position;
      constexpr std::uint8_t kFill[] = {' ', 0xC4, 0xCD};
      // The index relies on the three codes being consecutive, in the order blanks, single line,
      // double line.
      PutCells(row, cells, kFill[code - kHelpBlanks], next);
      return position + 1;
    }
    case kHelpWord: {
      if (!IsOperand(next)) return position;
      std::uint8_t high = text[static_cast<std::size_t>(position) + 1];  // next is no end byte, so this exists
      if (!IsOperand(high)) return position;
      PutWord(help, row, cells, next, high);
      return position + 2;
    }
    default:
      if (code >= 9) PutCells(row, cells, code, 1);  // 2 to 4 never stand in a line
      return position;
  }
}

}  // namespace

std::vector<std::uint8_t> HelpTextFromBytes(std::string_view bytes) {
  std::size_t size = std::min(bytes.size(), static_cast<std::size_t>(kHelpTextBytes));
  std::vector<std::uint8_t> text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  // The scans below have no length check of their own and rely on this byte to stop. An empty file
  // becomes just this byte.
  text.push_back(kHelpTextEnd);
  return text;
}

std::vector<std::array<char, kHelpWordChars + 1>> HelpWordsFromBytes(std::string_view bytes) {
  std::vector<std::array<char, kHelpWordChars + 1>> words;
  std::size_t at = 0;
  while (at < bytes.size() && words.size() < static_cast<std::size_t>(kHelpWordSlots)) {
    // Without a closing zero the last word runs to the end of the bytes. Two zeros in a row give
    // an empty word, which keeps the numbers of the words after it.
    std::size_t end = std::min(bytes.find('\0', at), bytes.size());
    // Filled with zeros, and one character longer than the longest copy, so a word cut to
    // kHelpWordChars still ends in a zero.
    std::array<char, kHelpWordChars + 1> word{};
    bytes.substr(at, std::min(end - at, static_cast<std::size_t>(kHelpWordChars))).copy(word.data(), kHelpWordChars);
    words.push_back(word);
    at = end + 1;
  }
  return words;
}

bool ReadHelpFiles(HelpText& help) {
  try {
    std::optional<std::string> words = ReadFileBytes(kHelpWordFileName, static_cast<std::size_t>(kHelpWordSlots) * 256);
    if (!words) return false;
    std::optional<std::string> text = ReadFileBytes(kHelpTextFileName, kHelpTextBytes);
    if (!text) return false;
    // Both files are read before help is touched, so a file that cannot be opened leaves the old
    // contents in place. Running out of memory empties help, which avoids words and text that do
    // not belong together.
    help.words = HelpWordsFromBytes(*words);
    help.text = HelpTextFromBytes(*text);
    return true;
  } catch (const std::bad_alloc&) {
    help = HelpText{};
    return false;
  }
}

std::optional<int> SearchHelpText(const HelpText& help, int from, std::string_view key) {
  const std::vector<std::uint8_t>& text = help.text;
  if (key.empty() || from < 0 || static_cast<std::size_t>(from) >= text.size()) return std::nullopt;
  // Compares the stored bytes exactly, case included. Words held as kHelpWord codes are not
  // expanded, so a key does not match their letters.
  for (int at = from; text[static_cast<std::size_t>(at)] != kHelpTextEnd; ++at) {
    std::size_t matched = 0;
    while (matched < key.size() && static_cast<std::size_t>(at) + matched < text.size() &&
           text[static_cast<std::size_t>(at) + matched] == static_cast<std::uint8_t>(key[matched])) {
      ++matched;
    }
    if (matched < key.size()) continue;
    // Goes back to the start of a line but skips the byte just before the match. In A, 0, x, K a
    // match on K at 3 gives 2, its own line; in A, 0, K a match at 2 gives 0, the line before.
    int back = at - 2;
    while (back >= 0 && text[static_cast<std::size_t>(back)] != 0) --back;
    return std::max(back + 1, 0);
  }
  return std::nullopt;
}

int PreviousHelpLine(const HelpText& help, int top) {
  if (top <= 0) return 0;
  // top is the start of a line, so top - 1 holds the zero that ends the previous one, and the
  // search begins before it. For "ab", 0, "cd" and top 3 it runs off the front and gives 0.
  int back = top - 2;
  while (back >= 0 && help.text[static_cast<std::size_t>(back)] != 0) --back;
  return back + 1;
}

int NextHelpLine(const HelpText& help, int top) {
  const std::vector<std::uint8_t>& text = help.text;
  int end = top;
  while (text[static_cast<std::size_t>(end)] != 0 && text[static_cast<std::size_t>(end)] != kHelpTextEnd) ++end;
  // On the last line top is returned unchanged, whether or not a zero stands before the end byte.
  // The second test is reached only when text[end] is 0, so a byte after it exists.
  if (text[static_cast<std::size_t>(end)] == kHelpTextEnd || text[static_cast<std::size_t>(end) + 1] == kHelpTextEnd) {
    return top;
  }
  return end + 1;
}

int RenderHelpRow(const HelpText& help, int position, HelpRow& row) {
  row.fill(' ');
  const std::vector<std::uint8_t>& text = help.text;
  int cells = 0;
  // A line longer than the row stops here when the cells are full, and the returned position lets
  // the next row continue it.
  while (cells < kHelpRowCells && text[static_cast<std::size_t>(position)] > kHelpTextEnd) {
    position = RenderItem(help, position, row, cells);
  }
  // Steps over a line end but not over the end byte, so rows drawn after the end of the text stay
  // blank.
  if (text[static_cast<std::size_t>(position)] == 0) ++position;
  return position;
}

}  // namespace quendix
