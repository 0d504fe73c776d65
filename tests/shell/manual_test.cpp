// The shipped manual: its two help files fit the viewer, every key of the index leads to its
// heading, and docs/MANUAL.md says what the source says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "textui/help_text.h"
#include "textui/help_viewer.h"
#include "textui/key_codes.h"

namespace quendix {
namespace {

// Binary mode keeps each byte as it is. A file that cannot be opened gives an empty string, which
// is why the callers check for that.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Reads from the home folder of the build tree, where the build puts the finished help files.
std::string Shipped(const std::string& name) { return ReadFile(std::string(QUENDIX_BINARY_DIR) + "/home/" + name); }

// Decodes the files with the same functions and into the same record that the row renderer takes.
HelpText ShippedHelp() {
  HelpText help;
  help.text = HelpTextFromBytes(Shipped(kHelpTextFileName));
  help.words = HelpWordsFromBytes(Shipped(kHelpWordFileName));
  return help;
}

// Every line of the text as the viewer draws it; false in ok when a line needs a second row.
std::vector<std::string> Lines(const HelpText& help, bool& ok) {
  std::vector<std::string> lines;
  ok = true;
  int position = 0;
  // Walks the text one row at a time: the renderer returns the position at which the next row
  // starts.
  while (help.text[static_cast<std::size_t>(position)] != kHelpTextEnd) {
    HelpRow row;
    int next = RenderHelpRow(help, position, row);
    // A line ends with a zero byte. If the byte before the next position is something else, the
    // line was broken and goes on in a second row.
    if (help.text[static_cast<std::size_t>(next) - 1] != 0) ok = false;
    std::string text(row.begin(), row.end());
    // Drops the trailing blanks. For a blank row the search returns npos, and adding 1 wraps it to
    // 0, which gives an empty line.
    lines.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    position = next;
  }
  return lines;
}

TEST(Manual, TheHelpFilesFitTheViewersBuffers) {
  std::string text = Shipped(kHelpTextFileName), words = Shipped(kHelpWordFileName);
  ASSERT_FALSE(text.empty()) << "the build makes quendix.hlp in home/";
  EXPECT_LE(text.size(), 64000u);
  EXPECT_LE(words.size(), 56000u);
  // The length 2 is needed because the literal starts with a zero byte.
  EXPECT_EQ(text.substr(text.size() - 2), std::string("\0\x01", 2)) << "the last line, then the end byte";
  EXPECT_EQ(text.find('\x01'), text.size() - 1);
  // Inside lines only characters and the four codes with their count or word bytes.
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    // Made unsigned because the line-drawing characters lie above 127 and would be negative as a
    // signed char. Codes 5 to 7 have one byte after them and code 8 has two; these are stepped
    // over, as they may have any value.
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 5 && c <= 7) ++at;
    if (c == 8) at += 2;
    ASSERT_TRUE(c == 0 || c >= 5) << "byte " << int(c) << " at " << at;
  }
  HelpText help = ShippedHelp();
  EXPECT_LE(help.words.size(), 3500u);
  std::size_t longest = 0;
  // Words are stored one after the other, each closed by a zero byte, so the next one starts at
  // end + 1.
  for (std::size_t at = 0, end; at < words.size(); at = end + 1) {
    end = words.find('\0', at);
    ASSERT_NE(end, std::string::npos) << "every word has its terminator";
    longest = std::max(longest, end - at);
  }
  EXPECT_LE(longest, 15u);
  EXPECT_GT(help.words.size(), 100u) << "frequent words are in the list";
  bool ok = false;
  std::vector<std::string> lines = Lines(help, ok);
  EXPECT_TRUE(ok) << "no line of the manual needs more than one row";
  EXPECT_GT(lines.size(), 1000u);
}

// A section heading shows its letter between two line-drawing characters. A subsection heading has
// its digit after the letter, with two such characters between them.
std::string SectionKey(char letter) { return std::string{'\xB3', letter, '\xC6'}; }
std::string SubsectionKey(char letter, char digit) { return std::string{'\xB3', letter, '\xC3', '\xB4', digit}; }

using ShippedManual = ScreenTest;

// Every letter of the index, and every digit listed under a section heading, typed into the
// viewer, brings its heading to the first row.
TEST_F(ShippedManual, EveryKeyOfTheIndexFindsItsHeading) {
  // The viewer opens its files by name, so the shipped ones are copied to the test machine first.
  WriteHostFile("quendix.hlp", Shipped(kHelpTextFileName));
  WriteHostFile("quendix.lex", Shipped(kHelpWordFileName));
  bool ok = false;
  std::vector<std::string> lines = Lines(ShippedHelp(), ok);
  std::vector<std::string> keys, expected;
  std::size_t i = 0;
  // The index ends where the heading of section A begins. The counter i lives on, and the second
  // loop continues from there.
  for (; i < lines.size() && lines[i].find(SectionKey('A')) == std::string::npos; ++i) {
    const std::string& l = lines[i];
    if (l.size() > 5 && l.compare(0, 2, "  ") == 0 && l[2] >= 'A' && l[2] <= 'Z' && l.compare(3, 2, "  ") == 0) {
      // Adding 32 turns an upper-case ASCII letter into lower case: A is 65 and a is 97. The
      // heading itself keeps the upper-case letter.
      keys.push_back(std::string(1, static_cast<char>(l[2] + 32)));  // typed in lower case
      expected.push_back(SectionKey(l[2]));
    }
  }
  ASSERT_GE(keys.size(), 20u) << "the index lists the sections";
  char letter = 0;
  for (; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // Remembers the section being read. A digit at the start of a later line belongs to it, so
    // under heading B the entry 3 gives the key "B3".
    if (l.size() > 5 && l[2] == '\xB3' && l[4] == '\xC6') letter = l[3];
    if (letter && l.size() > 6 && l.compare(0, 3, "   ") == 0 && l[3] >= '1' && l[3] <= '9' && l.compare(4, 2, "  ") == 0) {
      keys.push_back(std::string{static_cast<char>(letter), l[3]});
      expected.push_back(SubsectionKey(letter, l[3]));
    }
  }
  ASSERT_GT(keys.size(), 60u) << "sections list their subsections";
  std::vector<std::string> tops;
  // Notes the first text row of the viewer before each key, and so after the key before it.
  ObserveEachWait([&] { tops.push_back(RowText(7, 3, 76)); });
  for (const std::string& key : keys) HeadlessType(key);
  HeadlessKey(kKeyEsc);
  HelpViewer(*config, 1);
  ASSERT_EQ(HeadlessPendingEvents(), 0u);
  std::size_t wait = 1;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    // tops[0] is the view before the first key, so wait starts at 1 and wait - 1 is the number of
    // characters typed so far. A two-character key moves it by two, which skips the view after the
    // letter alone.
    wait += keys[k].size();
    ASSERT_LT(wait - 1, tops.size());
    // The row is read from column 3, so offset 2 means that the heading starts in column 5.
    EXPECT_EQ(tops[wait - 1].find(expected[k]), 2u) << "key " << keys[k] << " shows: " << tops[wait - 1];
  }
}

TEST(Manual, TheMarkdownCopyIsInStepWithTheSource) {
  std::string built = ReadFile(std::string(QUENDIX_BINARY_DIR) + "/MANUAL.md");
  std::string committed = ReadFile(std::string(QUENDIX_SOURCE_DIR) + "/docs/MANUAL.md");
  ASSERT_FALSE(built.empty());
  // Compared inside EXPECT_TRUE, so that a failure prints the instruction and not both documents
  // in full.
  EXPECT_TRUE(built == committed) << "docs/MANUAL.md differs from data/manual.txt; run "
                                     "cmake --build <build folder> --target update-manual and commit docs/MANUAL.md";
  // Makes sure that the two equal texts really are the manual.
  EXPECT_NE(committed.find("## A. Getting started"), std::string::npos);
}

}  // namespace
}  // namespace quendix
