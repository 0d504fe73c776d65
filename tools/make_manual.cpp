// Builds the manual from its readable source: the help text "quendix.hlp", its word list
// "quendix.lex" and a Markdown copy.
//
// The source (UTF-8) is made of these lines:
//   = Title                  the manual's title, first
//   # L Title                section L (a letter A to Z)
//   ## d Title               subsection d (a digit) of the section above
//   text                     a paragraph, wrapped; it goes on until a blank line
//   - text                   a bullet point; lines of two blanks go on with it
//   term :: text             a term and what it means; lines of two blanks go on with it
//       text                 four blanks: shown as written (examples, tables)
// Text before the first section is shown with the index, which is made from the headings.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr int kRowCells = 74;        // what the help viewer shows of a line
constexpr int kTextLimit = 64000;    // the viewer's buffers
constexpr int kWordLimit = 56000;
// An entry takes at most kWordChars bytes and a terminator, 16 in total, so 56000 / 16 = 3500
// entries fit the limit whatever words are chosen. The number must also stay within the 12 bits
// that PutWordReference() can store.
constexpr int kWordSlots = kWordLimit / 16;
constexpr int kWordChars = 15;
constexpr std::uint8_t kSingleLine = 0xC4, kDoubleLine = 0xCD;

struct Block {
  enum Kind { Paragraph, Bullet, Term, Verbatim } kind;
  std::string term;                 // Term only
  std::string text;                 // Paragraph, Bullet, Term: words joined by blanks
  std::vector<std::string> lines;   // Verbatim
  // The line on which the block starts, for messages. The lines of a Verbatim block follow each
  // other without a gap in the source, so line i of it stands at sourceLine + i.
  int sourceLine = 0;
};

struct Part {
  char key = 0;  // the section letter or the subsection digit
  std::string title;
  std::vector<Block> blocks;
};

// The inherited blocks are the text between the section's heading and its first subsection.
struct Section : Part {
  std::vector<Part> subsections;
};

struct Manual {
  std::string title;
  std::vector<Block> preamble;
  std::vector<Section> sections;
};

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// --- Reading the source ---------------------------------------------------------------

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string Trim(const std::string& s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Builds the manual one line at a time. block_ is either null or points at the last block of the
// list that Blocks() returns, and it is what lets a later line be added to a block already stored.
// Whatever changes the current list must reset it first.
class Parser {
 public:
  explicit Parser(Manual& manual) : manual_(manual) {}

  void Line(std::string line, int number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\t') != std::string::npos) Fail(number, "a tab; use blanks");
    number_ = number;
    // A line of blanks counts as empty, so an empty row inside an example splits it into two
    // Verbatim blocks.
    if (Trim(line).empty()) return EndBlock();
    if (StartsWith(line, "= ")) return SetTitle(line.substr(2));
    if (StartsWith(line, "## ")) return StartSubsection(line.substr(3));
    if (StartsWith(line, "# ")) return StartSection(line.substr(2));
    // Must come before the test for two blanks, or an example directly below a bullet point or a
    // term would be joined to its text.
    if (StartsWith(line, "    ")) return AddVerbatim(line.substr(4));
    // Tested before " :: " is looked for, so a continuation line may contain that mark without
    // starting a new term.
    if (StartsWith(line, "  ") && block_ && (block_->kind == Block::Bullet || block_->kind == Block::Term)) {
      return Continue(Trim(line));
    }
    if (StartsWith(line, "- ")) return Start(Block{Block::Bullet, "", Trim(line.substr(2)), {}, number});
    std::size_t term = line.find(" :: ");
    // The first " :: " divides the line: "a :: b :: c" gives the term "a" and the text "b :: c".
    // This also holds in the middle of a paragraph, where such a line ends the paragraph and
    // starts a term.
    if (term != std::string::npos) return Start(Block{Block::Term, Trim(line.substr(0, term)), Trim(line.substr(term + 4)), {}, number});
    // Reached with one to three leading blanks when no bullet point or term is open to take the
    // line.
    if (StartsWith(line, " ")) Fail(number, "a line that starts with a blank but is no example");
    if (block_ && block_->kind == Block::Paragraph) return Continue(Trim(line));
    Start(Block{Block::Paragraph, "", Trim(line), {}, number});
  }

 private:
  // New blocks go to the innermost part opened last: the preamble until a section exists, then the
  // section itself until it has a subsection.
  std::vector<Block>& Blocks() {
    if (manual_.sections.empty()) return manual_.preamble;
    Section& section = manual_.sections.back();
    return section.subsections.empty() ? section.blocks : section.subsections.back().blocks;
  }
  void EndBlock() { block_ = nullptr; }
  void Start(Block block) {
    Blocks().push_back(std::move(block));
    // The address is taken after push_back, which may move the blocks of the list to new memory.
    block_ = &Blocks().back();
  }
  void Continue(const std::string& text) { block_->text += " " + text; }
  void AddVerbatim(const std::string& text) {
    // Lines of one example are gathered as long as nothing comes between them; the block gets the
    // number of its first line.
    if (!block_ || block_->kind != Block::Verbatim) Start(Block{Block::Verbatim, "", "", {}, number_});
    block_->lines.push_back(text);
  }
  void SetTitle(const std::string& title) {
    EndBlock();
    manual_.title = Trim(title);
  }
  // "L Title" or "d Title": the key, a blank, the title.
  Part Heading(const std::string& rest, bool letter) {
    EndBlock();
    char key = rest.empty() ? 0 : rest[0];
    bool valid = letter ? key >= 'A' && key <= 'Z' : key >= '0' && key <= '9';
    // The shortest heading accepted is a key, a blank and one more character. The size is tested
    // before rest[1] is read.
    if (!valid || rest.size() < 3 || rest[1] != ' ') Fail(number_, letter ? "a section needs a letter A to Z" : "a subsection needs a digit");
    return Part{key, Trim(rest.substr(2)), {}};
  }
  void StartSection(const std::string& rest) {
    Section section;
    // Assigns just the Part half of the section; its list of subsections stays empty.
    static_cast<Part&>(section) = Heading(rest, true);
    for (const Section& s : manual_.sections) {
      // The letter is part of the key that CheckKeys() looks for, so two sections with one letter
      // could not be told apart.
      if (s.key == section.key) Fail(number_, std::string("section ") + section.key + " comes twice");
    }
    manual_.sections.push_back(std::move(section));
  }
  void StartSubsection(const std::string& rest) {
    if (manual_.sections.empty()) Fail(number_, "a subsection before any section");
    Part part = Heading(rest, false);
    // A digit has to be unique within its section only: A1 and B1 may both exist.
    for (const Part& p : manual_.sections.back().subsections) {
      if (p.key == part.key) Fail(number_, std::string("subsection ") + part.key + " comes twice");
    }
    manual_.sections.back().subsections.push_back(std::move(part));
  }

  Manual& manual_;
  Block* block_ = nullptr;
  int number_ = 0;
};

Manual ReadManual(std::istream& in) {
  Manual manual;
  Parser parser(manual);
  std::string line;
  // Lines count from 1, as an editor shows them, because the numbers end up in the error messages.
  for (int number = 1; std::getline(in, line); ++number) parser.Line(line, number);
  if (manual.sections.empty()) throw std::runtime_error("the manual has no sections");
  return manual;
}

// --- The help text: code page 437 lines of at most 74 cells ---------------------------

// Code page 437 bytes of a text; a character the page does not have is refused.
std::string Cp437(const std::string& utf8, int line) {
  std::string bytes = quendix::Utf8ToCp437(utf8);
  // A question mark that the source does not have is taken as the sign of a character without a
  // code, while those written in the source are allowed. That is why the counts are compared.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?')) {
    Fail(line, "a character that code page 437 does not have");
  }
  for (unsigned char c : bytes) {
    // Bytes 0 and 1 end a line and the text, and 5 to 8 introduce runs and word references in
    // Compress(). Such a byte in the manual's own text would be read as one of these. Byte 10
    // separates the lines that CheckKeys() searches.
    if (c < 9 || c == 13 || c == 10) Fail(line, "a control character");
  }
  return bytes;
}

// Words wrapped into lines of at most width cells, the first after firstIndent blanks, the
// others after indent blanks.
std::vector<std::string> Wrap(const std::string& text, int firstIndent, int indent, int width, int line) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, current = std::string(static_cast<std::size_t>(firstIndent), ' ');
  // True while current holds nothing but its indent. It keeps a blank from being added before the
  // first word and an indent from being stored as a line of its own.
  bool empty = true;
  while (words >> word) {
    // The 1 is the blank between the words: with a width of 73, a line of 70 cells takes a word of
    // 2 but not one of 3.
    if (!empty && static_cast<int>(current.size() + 1 + word.size()) > width) {
      lines.push_back(current);
      current = std::string(static_cast<std::size_t>(indent), ' ');
      empty = true;
    }
    if (!empty) current += ' ';
    current += word;
    empty = false;
    // Can only happen to a word that stands alone on its line, since the test above has already
    // moved a later word down.
    if (static_cast<int>(current.size()) > width) Fail(line, "a word too long for a row: " + word);
  }
  if (!empty) lines.push_back(current);
  return lines;
}

void LayOutBlock(const Block& block, std::vector<std::string>& out) {
  auto append = [&out](const std::vector<std::string>& lines) { out.insert(out.end(), lines.begin(), lines.end()); };
  switch (block.kind) {
    // Wrapped text gets one cell less than the row, so its last cell stays free.
    case Block::Paragraph: append(Wrap(Cp437(block.text, block.sourceLine), 1, 1, kRowCells - 1, block.sourceLine)); break;
    // The hyphen goes through Wrap() as the first word: it stands after one blank and the text
    // starts in column 3, which is why the following lines are indented by 3.
    case Block::Bullet: append(Wrap("- " + Cp437(block.text, block.sourceLine), 1, 3, kRowCells - 1, block.sourceLine)); break;
    case Block::Term: {
      std::string term = Cp437(block.term, block.sourceLine);
      constexpr int kTermColumn = 18;
      // A term needs a blank before it and at least two after it to share a row with its meaning.
      // One of 15 cells just fits (1 + 15 + 2 = 18); one of 16 gets a row of its own.
      if (static_cast<int>(term.size()) + 3 > kTermColumn) {
        out.push_back(" " + term);
        append(Wrap(Cp437(block.text, block.sourceLine), kTermColumn, kTermColumn, kRowCells - 1, block.sourceLine));
      } else {
        std::string first = " " + term + std::string(static_cast<std::size_t>(kTermColumn - 1) - term.size(), ' ');
        std::vector<std::string> lines = Wrap(Cp437(block.text, block.sourceLine), kTermColumn, kTermColumn, kRowCells - 1, block.sourceLine);
        // Wrap() began this line with 18 blanks, and first is exactly 18 cells long, so the term
        // takes their place without moving the text.
        lines[0].replace(0, static_cast<std::size_t>(kTermColumn), first);
        append(lines);
      }
      break;
    }
    case Block::Verbatim:
      for (std::size_t i = 0; i < block.lines.size(); ++i) {
        // The three blanks in front leave 71 cells for the example itself. Blanks at its end are
        // dropped before the length is tested, so they cannot make it too long.
        std::string row = "   " + Cp437(block.lines[i], block.sourceLine + static_cast<int>(i));
        while (!row.empty() && row.back() == ' ') row.pop_back();
        if (static_cast<int>(row.size()) > kRowCells) Fail(block.sourceLine + static_cast<int>(i), "an example longer than a row");
        out.push_back(row);
      }
      break;
  }
}

// Bullet points and terms count as one kind here, so a list may mix them. The help text and the
// Markdown copy both place their blank lines by this.
bool IsListItem(const Block& block) { return block.kind == Block::Bullet || block.kind == Block::Term; }

// Blocks with a blank line between them; the items of a list follow each other directly.
void LayOutBlocks(const std::vector<Block>& blocks, std::vector<std::string>& out) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    LayOutBlock(blocks[i], out);
    // Looks at the neighbouring blocks, not at the source, so blank lines between list items there
    // do not show in the help text.
    bool listGoesOn = IsListItem(blocks[i]) && i + 1 < blocks.size() && IsListItem(blocks[i + 1]);
    if (!listGoesOn) out.emplace_back();
  }
}

std::string Filled(std::string head, std::uint8_t fill) {
  // Must be tested before the subtraction below, which is unsigned and would wrap round to a huge
  // count.
  if (static_cast<int>(head.size()) > kRowCells) throw std::runtime_error("a heading too long for a row: " + head);
  head.append(static_cast<std::size_t>(kRowCells) - head.size(), static_cast<char>(fill));
  return head;
}

// The keys the viewer searches: the index, a section, a subsection.
const std::string kIndexKey = "\xB1\xB1\xB1\xB1";
// This key and that of a subsection share their first two bytes and differ in the third, so a
// search for section A does not stop at the heading of A1.
std::string SectionKey(char letter) { return std::string{'\xB3', letter, '\xC6'}; }
std::string SubsectionKey(char letter, char digit) { return std::string{'\xB3', letter, '\xC3', '\xB4', digit}; }

// The key stands after a bar of two cells. CheckKeys() relies on this distance when it compares
// positions.
std::string SectionHeading(const Section& s) {
  std::string bar(2, static_cast<char>(kDoubleLine));
  return Filled(bar + SectionKey(s.key) + bar + " " + Cp437(s.title, 0) + " ", kDoubleLine);
}

std::string SubsectionHeading(char letter, const Part& p) {
  std::string bar(2, static_cast<char>(kSingleLine));
  return Filled(bar + SubsectionKey(letter, p.key) + bar + " " + Cp437(p.title, 0) + " ", kSingleLine);
}

std::vector<std::string> LayOutHelp(const Manual& manual) {
  std::vector<std::string> out;
  out.push_back(Filled(kIndexKey + " " + Cp437(manual.title, 0) + " " + kIndexKey + " ", kDoubleLine));
  out.emplace_back();
  LayOutBlocks(manual.preamble, out);
  // The index shows the bare letter, not SectionKey(); with the key here, a search would stop at
  // the index instead of the heading.
  for (const Section& s : manual.sections) out.push_back("  " + std::string(1, s.key) + "  " + Cp437(s.title, 0));
  for (const Section& s : manual.sections) {
    out.emplace_back();
    out.push_back(SectionHeading(s));
    out.emplace_back();
    for (const Part& p : s.subsections) out.push_back("   " + std::string(1, p.key) + "  " + Cp437(p.title, 0));
    if (!s.subsections.empty()) out.emplace_back();
    LayOutBlocks(s.blocks, out);
    for (const Part& p : s.subsections) {
      out.push_back(SubsectionHeading(s.key, p));
      out.emplace_back();
      LayOutBlocks(p.blocks, out);
    }
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  // Index rows and terms on a row of their own come neither from Wrap() nor from Filled(), so
  // their length is tested here.
  for (const std::string& line : out) {
    if (static_cast<int>(line.size()) > kRowCells) throw std::runtime_error("a line longer than a row: " + line);
  }
  return out;
}

// Every key stands first at its own heading, so the viewer finds the right line.
void CheckKeys(const Manual& manual, const std::string& text) {
  for (const Section& s : manual.sections) {
    std::size_t at = text.find(SectionKey(s.key));
    // The first place where the key occurs must be inside the heading, two cells after its start.
    // Text that happens to contain the key further up makes the positions differ.
    if (at == std::string::npos || text.find(SectionHeading(s)) != at - 2) {
      throw std::runtime_error(std::string("the key of section ") + s.key + " stands in the text before its heading");
    }
    for (const Part& p : s.subsections) {
      // The search begins at the section's own key, so text before that section does not count.
      std::size_t sub = text.find(SubsectionKey(s.key, p.key), at);
      if (sub == std::string::npos || text.find(SubsectionHeading(s.key, p), at) != sub - 2) {
        throw std::runtime_error(std::string("the key of subsection ") + s.key + p.key + " stands before its heading");
      }
    }
  }
}

// --- Compression: frequent words, runs of blanks and lines ----------------------------

bool IsWordByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// One list entry: a word, or a word with the blank after it.
struct WordChoice {
  std::string word;
  // Bytes gained over the whole text, with the cost of the list entry already taken off.
  long saving;
};

// The words that shrink the text most: a reference costs 3 bytes, the list entry its length
// plus the terminator. A word followed by a blank may be taken with it.
std::vector<WordChoice> ChooseWords(const std::vector<std::string>& lines) {
  std::map<std::string, std::pair<long, long>> counts;  // word: all occurrences, those before a blank
  for (const std::string& line : lines) {
    for (std::size_t i = 0; i < line.size();) {
      if (!IsWordByte(static_cast<unsigned char>(line[i]))) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < line.size() && IsWordByte(static_cast<unsigned char>(line[end]))) ++end;
      // Words are cut at the same bytes as in Compress(), so the counts match the references it
      // can make.
      auto& c = counts[line.substr(i, end - i)];
      ++c.first;
      if (end < line.size() && line[end] == ' ') ++c.second;
      i = end;
    }
  }
  std::vector<WordChoice> choices;
  for (const auto& [word, count] : counts) {
    long length = static_cast<long>(word.size());
    auto [all, spaced] = count;
    long bare = length <= kWordChars ? all * (length - 3) - (length + 1) : 0;
    // The reference replaces the word and its blank, length + 1 bytes, by 3, and the entry costs
    // length + 2. "the" 10 times before a blank saves 10 * 1 - 5 = 5 bytes, while without the
    // blank it would gain nothing.
    long withBlank = length + 1 <= kWordChars ? spaced * (length - 2) - (length + 2) : 0;
    // What the bare word is still worth once the form with the blank has its own entry: just the
    // occurrences that form cannot serve have to pay for a second one.
    long rest = length <= kWordChars ? (all - spaced) * (length - 3) - (length + 1) : 0;
    if (withBlank > 0 && withBlank >= bare) {
      choices.push_back({word + " ", withBlank});
      if (rest > 0) choices.push_back({word, rest});  // the occurrences without a blank after them
    } else if (bare > 0) {
      choices.push_back({word, bare});
    }
  }
  // Equal savings keep the alphabetical order of the map, so the same source makes the same files.
  // Sorting first means that the cut below drops the words that save least.
  std::stable_sort(choices.begin(), choices.end(), [](const WordChoice& a, const WordChoice& b) { return a.saving > b.saving; });
  if (choices.size() > static_cast<std::size_t>(kWordSlots)) choices.resize(kWordSlots);
  return choices;
}

void PutRun(std::string& out, std::uint8_t code, std::uint8_t character, std::size_t length) {
  // A run takes two bytes, so it pays from three characters on. The count must fit a byte: 257
  // blanks become a run of 255 and two plain blanks. A count is at least 3, so it cannot be
  // mistaken for the bytes 0 and 1 that end a line and the text.
  while (length >= 3) {
    std::size_t n = std::min<std::size_t>(length, 255);
    out += static_cast<char>(code);
    out += static_cast<char>(n);
    length -= n;
  }
  out.append(length, static_cast<char>(character));
}

void PutWordReference(std::string& out, int index) {
  out += '\x08';
  // The low six bits of the index go here and the next six into the byte below. Index 100 is 1 *
  // 64 + 36: the bytes are 36 * 4 | 3 = 0x93 and 0xC0 | 1 = 0xC1.
  out += static_cast<char>((index * 4 & 0xFC) | 3);  // bits 0, 1, 14 and 15 set: neither byte is 0 or 1
  out += static_cast<char>(0xC0 | index >> 6);
}

std::string Compress(const std::string& line, const std::map<std::string, int>& words) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (IsWordByte(c)) {
      std::size_t end = i;
      while (end < line.size() && IsWordByte(static_cast<unsigned char>(line[end]))) ++end;
      std::string word = line.substr(i, end - i);
      // The form with the blank is tried first because it replaces one byte more. Without an entry
      // for it, a word before a blank still uses the bare one.
      auto spaced = end < line.size() && line[end] == ' ' ? words.find(word + " ") : words.end();
      auto bare = words.find(word);
      if (spaced != words.end()) {
        PutWordReference(out, spaced->second);
        // Steps over the blank too, since the reference stands for it; further blanks are then
        // packed as a run of their own.
        i = end + 1;
      } else if (bare != words.end()) {
        PutWordReference(out, bare->second);
        i = end;
      } else {
        out += word;
        i = end;
      }
      continue;
    }
    if (c == ' ' || c == kSingleLine || c == kDoubleLine) {
      std::size_t end = i;
      while (end < line.size() && static_cast<unsigned char>(line[end]) == c) ++end;
      std::uint8_t code = c == ' ' ? 5 : c == kSingleLine ? 6 : 7;
      PutRun(out, code, c, end - i);
      i = end;
      continue;
    }
    out += static_cast<char>(c);
    ++i;
  }
  return out;
}

// text holds the packed lines, each ended by a zero byte, and a byte 1 after the last. words holds
// the entries, each ended by a zero byte, in the order of the numbers by which text refers to
// them.
struct HelpFiles {
  std::string text;
  std::string words;
  std::size_t wordCount = 0;
};

HelpFiles BuildHelpFiles(const Manual& manual) {
  std::vector<std::string> lines = LayOutHelp(manual);
  std::string plain;
  for (const std::string& line : lines) plain += line + '\n';
  // The keys are checked on the unpacked lines, because packing may put a word reference in place
  // of a letter or digit of a key.
  CheckKeys(manual, plain);
  std::vector<WordChoice> choices = ChooseWords(lines);
  HelpFiles files;
  std::map<std::string, int> index;
  for (const WordChoice& choice : choices) {
    // The number given here is the entry's position in files.words, so both must be extended in
    // the same step.
    index[choice.word] = static_cast<int>(files.wordCount++);
    files.words += choice.word + '\0';
  }
  for (const std::string& line : lines) files.text += Compress(line, index) + '\0';
  files.text += '\x01';
  // The limit is applied to the packed text, so the laid-out lines may be longer than this in
  // total.
  if (files.text.size() > static_cast<std::size_t>(kTextLimit)) {
    throw std::runtime_error("the help text needs " + std::to_string(files.text.size()) + " bytes, more than " +
                             std::to_string(kTextLimit));
  }
  if (files.words.size() > static_cast<std::size_t>(kWordLimit)) throw std::runtime_error("the word list is too long");
  return files;
}

// --- Markdown --------------------------------------------------------------------------

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Puts a backslash before characters that Markdown would read as formatting or as a tag. Terms
    // and examples do without it, since they are written as code and shown as they stand.
    if (std::string("\\`*_[]<>").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

// The anchor a Markdown viewer gives a heading: lower case, blanks as hyphens, no punctuation.
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (unsigned char c : heading) {
    // "A. First steps" becomes "a-first-steps": the full stop is dropped and the blank after it
    // gives the hyphen.
    if (std::isalnum(c)) anchor += static_cast<char>(std::tolower(c));
    if (c == ' ' || c == '-') anchor += '-';
  }
  return anchor;
}

// Works on the blocks as they were read, in UTF-8 and without wrapping, so the row width and code
// page of the help text do not matter here.
void WriteBlocks(std::ostream& out, const std::vector<Block>& blocks) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    switch (b.kind) {
      case Block::Paragraph: out << Escaped(b.text) << "\n"; break;
      case Block::Bullet: out << "- " << Escaped(b.text) << "\n"; break;
      case Block::Term: out << "- `" << b.term << "` \xE2\x80\x94 " << Escaped(b.text) << "\n"; break;
      case Block::Verbatim:
        out << "```\n";
        for (const std::string& line : b.lines) out << line << "\n";
        out << "```\n";
        break;
    }
    if (!(IsListItem(b) && i + 1 < blocks.size() && IsListItem(blocks[i + 1]))) out << "\n";
  }
}

std::string Markdown(const Manual& manual) {
  std::ostringstream out;
  out << "# " << manual.title << "\n\n";
  out << "<!-- Made by tools/make_manual.cpp from data/manual.txt; edit that file, not this one. -->\n\n";
  WriteBlocks(out, manual.preamble);
  for (const Section& s : manual.sections) {
    // Must spell the heading as the "##" line below does, because the link's anchor is derived
    // from it. The same holds for the subsections and their "###" lines.
    std::string heading = std::string(1, s.key) + ". " + s.title;
    out << "- [" << Escaped(heading) << "](#" << Anchor(heading) << ")\n";
  }
  for (const Section& s : manual.sections) {
    out << "\n## " << s.key << ". " << s.title << "\n\n";
    for (const Part& p : s.subsections) {
      std::string heading = std::string(1, s.key) + std::string(1, p.key) + ". " + p.title;
      out << "- [" << Escaped(heading) << "](#" << Anchor(heading) << ")\n";
    }
    // Ends the list of links, so that the section's first paragraph is not read as part of its
    // last item.
    if (!s.subsections.empty()) out << "\n";
    WriteBlocks(out, s.blocks);
    for (const Part& p : s.subsections) {
      out << "### " << s.key << p.key << ". " << p.title << "\n\n";
      WriteBlocks(out, p.blocks);
    }
  }
  // The blocks leave blank lines at the end; they are cut back to a single line feed.
  std::string text = out.str();
  while (text.size() > 1 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}

void WriteFile(const char* path, const std::string& bytes) {
  // Binary mode keeps the packed bytes and the line feeds as they are on systems that translate
  // line ends. A file that cannot be opened also leaves the stream failed, so the test below
  // covers both cases.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make-manual SOURCE.txt quendix.hlp quendix.lex MANUAL.md\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error("cannot read the source");
    Manual manual = ReadManual(in);
    // Parsing and building both finish before the first file is written, so a mistake in the
    // source leaves the existing output files as they were.
    HelpFiles files = BuildHelpFiles(manual);
    WriteFile(argv[2], files.text);
    WriteFile(argv[3], files.words);
    WriteFile(argv[4], Markdown(manual));
    std::cout << "make-manual: " << files.text.size() << " bytes of help text, " << files.wordCount << " words in "
              << files.words.size() << " bytes\n";
  } catch (const std::exception& e) {
    std::cerr << "make-manual: " << argv[1] << ": " << e.what() << "\n";
    // An error in the source or in writing gives 1, a wrong number of arguments 2, so a build can
    // stop on either.
    return 1;
  }
  return 0;
}
