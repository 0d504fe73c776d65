// Block bodies by indentation and CALL targets.
#include "script/blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error_channel.h"
#include "platform/console.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// The lines of one section, tokenized; the texts stay put while the tokens point into them.
struct Section {
  // Declared before the lines because their tokens point into these strings. A copied Section
  // would have tokens that still point into the strings of the one it was copied from.
  std::vector<std::string> texts;
  std::vector<TokenLine> lines;

  explicit Section(std::vector<std::string> source) : texts(std::move(source)) {
    // Taken by reference so that the tokens refer to the stored string, not to a loop copy that
    // dies with the iteration. The result is dereferenced unchecked, so each source line must be
    // one that tokenizes.
    for (std::string& text : texts) lines.push_back(*TokenizeLine(text.data()));
  }
};

class BlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pending error is kept outside the fixture, so one raised by an earlier test has to be
    // cleared here.
    ResetConsole();
    config.errors.context = "Error in object part WALK";
  }
  SystemConfig config;
};

TEST_F(BlocksTest, BodyIsTheRunOfDeeperIndentedLines) {
  Section s({"FOR I = 1 TO 3", "  PLOT I, 0, 0", "  PLOT 0, I, 0", "PLOT 0, 0, 0"});
  EXPECT_EQ(ResolveBlocks(s.lines, config), 0);
  EXPECT_EQ(BodyEnd(s.lines[0]), 3);
  EXPECT_EQ(s.lines[3][1].blanks, 1);  // other lines keep their blank counts
  EXPECT_EQ(PendingErrorCode(), -1);
}

TEST_F(BlocksTest, NestedBodiesEndOnTheirOwnLines) {
  Section s({"WHILE A < 3", "  IF A = 1", "    PLOT 1, 0, 0", "  ELSE", "    PLOT 2, 0, 0", "  A = A + 1",
             "PLOT 0, 0, 0", "IF B"});
  ResolveBlocks(s.lines, config);
  EXPECT_EQ(BodyEnd(s.lines[0]), 6);
  // ELSE is indented like its IF, not deeper, so it ends the IF body and opens one of its own.
  EXPECT_EQ(BodyEnd(s.lines[1]), 3);
  EXPECT_EQ(BodyEnd(s.lines[3]), 5);
  EXPECT_EQ(BodyEnd(s.lines[7]), 8);  // a block on the last line ends at the line count
  EXPECT_EQ(Indentation(s.lines[2]), 4);
}

TEST_F(BlocksTest, EmptyLineEndsABodyAndADeeperBlankLineDoesNot) {
  Section empty({"IF A", "  PLOT 1, 0, 0", "", "  PLOT 2, 0, 0"});
  ResolveBlocks(empty.lines, config);
  EXPECT_EQ(BodyEnd(empty.lines[0]), 2);
  Section blanks({"IF A", "  PLOT 1, 0, 0", "   ", "  // note", "  PLOT 2, 0, 0", "PLOT 3, 0, 0"});
  ResolveBlocks(blanks.lines, config);
  EXPECT_EQ(BodyEnd(blanks.lines[0]), 5);
}

TEST_F(BlocksTest, EveryBlockStatementGetsABodyEnd) {
  for (const char* opener : {"IF A", "ELSE", "WHILE A", "FOR I = 1 TO 2", "LABEL TOP", "PRINT \"A\"", "MARK 0, 0, 1, 1"}) {
    Section s({opener, " PLOT 0, 0, 0", " PLOT 1, 0, 0", "PLOT 2, 0, 0"});
    ResolveBlocks(s.lines, config);
    EXPECT_EQ(BodyEnd(s.lines[0]), 3) << opener;
  }
  Section plain({"PLOT 0, 0, 0", " PLOT 1, 0, 0"});
  ResolveBlocks(plain.lines, config);
  EXPECT_EQ(plain.lines[0][1].blanks, 1);
}

TEST_F(BlocksTest, CallFindsTheFirstLabelOfItsNameAnywhere) {
  Section s({"CALL part2", "IF A", "  LABEL PART2", "  PLOT 0, 0, 0", "LABEL Part2", "CALL PART", "LABEL part"});
  ResolveBlocks(s.lines, config);
  // For a CALL the same value holds the index of the label's line: 2, inside the IF body, not the
  // second match at 4.
  EXPECT_EQ(BodyEnd(s.lines[0]), 2);
  EXPECT_EQ(BodyEnd(s.lines[5]), 6);  // PART and PART2 are different names
  EXPECT_EQ(s.texts[0], "CALL PART2");
  EXPECT_EQ(s.texts[6], "LABEL PART");
  // A match puts both names in capitals in the text itself. This label keeps its spelling, as the
  // first search stops before it and the search for PART passes it without a match.
  EXPECT_EQ(s.texts[4], "LABEL Part2");
  EXPECT_EQ(PendingErrorCode(), -1);
}

TEST_F(BlocksTest, UndefinedLabelRaisesTwentyFourWithItsLine) {
  Section s({"PLOT 0, 0, 0", "CALL nowhere", "LABEL nowhere2"});
  EXPECT_EQ(ResolveBlocks(s.lines, config), kErrorScript);
  EXPECT_EQ(PendingErrorCode(), kErrorScript);
  EXPECT_EQ(config.errors.detail, "Label nowhere undefined");
  // Lines are counted from 0 within the section.
  EXPECT_EQ(config.errors.line, 1);
  EXPECT_EQ(config.errors.context, "Error in object part WALK");
}

TEST_F(BlocksTest, LastUndefinedLabelIsReported) {
  Section s({"CALL first", "LABEL known", "CALL known", "CALL second"});
  ResolveBlocks(s.lines, config);
  EXPECT_EQ(config.errors.detail, "Label second undefined");
  EXPECT_EQ(config.errors.line, 3);
  // A failed CALL does not stop the pass: the one after it still gets its label's line.
  EXPECT_EQ(BodyEnd(s.lines[2]), 1);
}

TEST_F(BlocksTest, EarlierPendingErrorKeepsItsTexts) {
  // Raised before the blocks are resolved, since the first pending error is the one that keeps its
  // code and texts.
  RaiseError(config.errors, kErrorFailure, "Pixel position out of range", "", -1);
  Section s({"CALL nowhere"});
  EXPECT_EQ(ResolveBlocks(s.lines, config), kErrorScript) << "its own failure, though not the one reported";
  EXPECT_EQ(PendingErrorCode(), kErrorFailure);
  EXPECT_EQ(config.errors.context, "Pixel position out of range");
  EXPECT_EQ(config.errors.detail, "");
}

// A label search passes empty lines and comments, whose only token is the end of the line.
TEST_F(BlocksTest, CallSearchPassesLinesOfOneToken) {
  Section s({"CALL DONE", "", "// note", "PLOT 0, 0, 0", "LABEL DONE"});
  ResolveBlocks(s.lines, config);
  EXPECT_EQ(BodyEnd(s.lines[0]), 4);
  EXPECT_EQ(PendingErrorCode(), -1);
}

}  // namespace
}  // namespace quendix
