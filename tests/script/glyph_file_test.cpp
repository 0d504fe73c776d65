// Loading the glyph file from drive C: into the glyph slots.
#include "script/glyph_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "harness/temporary_drive.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace quendix {
namespace {

class GlyphFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
  }
  void WriteGlyphFile(const std::string& content) { drive.WriteFile("quendix.fnf", content); }
  const GlyphScript* Slot(char c) { return config.glyphSlots[static_cast<unsigned char>(c) - 32].get(); }
  int Loaded() {
    int count = 0;
    for (const auto& slot : config.glyphSlots) count += slot != nullptr;
    return count;
  }

  TemporaryDriveC drive;
  SystemConfig config;
};

TEST_F(GlyphFileTest, ReadsUntilTheFirstLineOfAnotherForm) {
  WriteGlyphFile("A 0.1, 0.1 \x10 0.1, 0.9\r\nB 0.5, 0.5 \xAE 0.5\r\n C 0, 0\r\nD 0, 0\r\n");
  ASSERT_TRUE(LoadGlyphs(config));
  EXPECT_EQ(Loaded(), 2);
  ASSERT_NE(Slot('A'), nullptr);
  ASSERT_NE(Slot('B'), nullptr);
  const GlyphScript& a = *Slot('A');
  EXPECT_STREQ(a.text.data(), "A 0.1, 0.1 \x10 0.1, 0.9");
  ASSERT_EQ(a.tokens.size(), 9u);
  EXPECT_EQ(a.tokens[0].kind, 'A');  // the character itself; the shape starts at token 1
  EXPECT_EQ(a.tokens[1].kind, 1);
  EXPECT_EQ(a.tokens[1].value, 0.1f);
  EXPECT_EQ(a.tokens[4].kind, 50);
  EXPECT_EQ(a.tokens[8].kind, 0);
}

TEST_F(GlyphFileTest, FirstDefinitionOfACharacterCounts) {
  WriteGlyphFile("A 1, 1\nA 2, 2\n! 3, 3\n_ 4, 4\n");
  ASSERT_TRUE(LoadGlyphs(config));
  EXPECT_EQ(Loaded(), 3);
  EXPECT_EQ(Slot('A')->tokens[1].value, 1.0f);
  EXPECT_EQ(Slot('!')->tokens[0].kind, 255);
  EXPECT_EQ(Slot('_')->tokens[1].value, 4.0f);
}

TEST_F(GlyphFileTest, DoubleQuoteInColumnOneKeepsItsScript) {
  WriteGlyphFile("\" 0.3, 0.6 \xAE 0.1\n");
  ASSERT_TRUE(LoadGlyphs(config));
  ASSERT_NE(Slot('"'), nullptr);
  EXPECT_STREQ(Slot('"')->text.data(), "\" 0.3, 0.6 \xAE 0.1");
  ASSERT_EQ(Slot('"')->tokens.size(), 7u);
  EXPECT_EQ(Slot('"')->tokens[0].kind, 255);  // one token for the character, as for "!"
  EXPECT_EQ(Slot('"')->tokens[1].value, 0.3f);
  EXPECT_EQ(Slot('"')->tokens[4].kind, 63);
}

TEST_F(GlyphFileTest, StopRules) {
  const char* stoppers[] = {"\n", "a 0, 0\n", "` 0, 0\n", "  0, 0\n", "C x, 0\n", "C  0, 0\n", "C\n",
                            "\x80 0, 0\n"};
  for (const char* stopper : stoppers) {
    WriteGlyphFile(std::string("A 0, 0\n") + stopper + "B 0, 0\n");
    ASSERT_TRUE(LoadGlyphs(config));
    EXPECT_EQ(Loaded(), 1) << stopper;
    EXPECT_NE(Slot('A'), nullptr) << stopper;
  }
}

TEST_F(GlyphFileTest, LineOfTwoHundredFiftyFiveCharactersIsReadWhole) {
  std::string longest = "A 0";
  while (longest.size() < 255) longest += " +0";
  longest.resize(255, '0');
  WriteGlyphFile(longest + "\r\nB 0, 0\r\n");
  ASSERT_TRUE(LoadGlyphs(config));
  EXPECT_EQ(Loaded(), 2);
  ASSERT_NE(Slot('A'), nullptr);
  EXPECT_EQ(std::string(Slot('A')->text.data()), longest);
}

// The glyph text held in memory (the shipped file built into quendix-batch) loads as the file does.
TEST_F(GlyphFileTest, TextInMemoryLoadsAsTheFile) {
  std::string longest = "A 0";
  while (longest.size() < 255) longest += " +0";
  longest.resize(255, '0');
  const std::string texts[] = {
      "A 1, 1\nA 2, 2\n! 3, 3\n",
      "A 0.1, 0.1 \x10 0.1, 0.9\r\nB 0.5, 0.5\r\n C 0, 0\r\nD 0, 0\r\n",
      "A 1, 1\nB 2, 2\x1A\nC 3, 3\n",  // Ctrl-Z ends the text
      longest + "\nB 0, 0\n",
      longest + "\r\nB 0, 0\r\n",  // the longest line with a CR LF end
      "B 0, 0",  // no line end at all
  };
  for (const std::string& text : texts) {
    WriteGlyphFile(text);
    ASSERT_TRUE(LoadGlyphs(config));
    std::vector<std::string> fromFile;
    for (const auto& slot : config.glyphSlots) fromFile.push_back(slot ? slot->text.data() : "-");
    LoadGlyphText(config, text);
    std::vector<std::string> fromText;
    for (const auto& slot : config.glyphSlots) fromText.push_back(slot ? slot->text.data() : "-");
    EXPECT_EQ(fromText, fromFile) << text;
    EXPECT_GT(Loaded(), 0) << text;
  }
}

// A line of 255 characters ended by CR LF: the text in memory once cut it one byte early, before
// the CR, so the LF came back as an empty line that ended the text and B was lost.
TEST_F(GlyphFileTest, TextInMemoryCountsCrLfAsOneLineEndAsTheFileDoes) {
  std::ifstream in(std::string(QUENDIX_SOURCE_DIR) + "/tests/fixtures/glyph_longest_line_crlf.fnf", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(text.size(), 255u + 2 + 8);
  LoadGlyphText(config, text);
  ASSERT_NE(Slot('B'), nullptr);
  EXPECT_STREQ(Slot('B')->text.data(), "B 3, 3");
  EXPECT_EQ(std::string(Slot('A')->text.data()), text.substr(0, 255));
  WriteGlyphFile(text);
  ASSERT_TRUE(LoadGlyphs(config));
  EXPECT_EQ(Loaded(), 2);
}

TEST_F(GlyphFileTest, MissingFileClearsTheSlotsAndFails) {
  WriteGlyphFile("A 0, 0\n");
  ASSERT_TRUE(LoadGlyphs(config));
  std::filesystem::remove(drive.HostPath("quendix.fnf"));
  EXPECT_FALSE(LoadGlyphs(config));
  EXPECT_EQ(Loaded(), 0);
}

}  // namespace
}  // namespace quendix
