// PRINT and MARK as conditions of an object part: the block runs where the test holds, and a
// false test skips it and leaves an ELSE of the same indentation pending; PIXEL in a part.
#include <gtest/gtest.h>

#include <string>

#include "interpreter/render_harness.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "script/glyph_file.h"

namespace quendix {
namespace {

class TextInPartsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteHostFile("QUENDIX.FNF", Utf8ToCp437("I 0.1, 0.1 ► 0.1, 0.9 ► 0.9, 0.9 ◄ 0.9, 0.1 ◄ 0.1, 0.1\n"));
    ASSERT_TRUE(LoadGlyphs(*config));
  }
  // The globals HIT and MISS after the part ran with the test line and its two blocks.
  std::string Outcome(const std::string& setup, const std::string& test) {
    const std::string part = "SET HIT = 0\nSET MISS = 0\n" + setup + "\n" + test + "\n  HIT = 1\nELSE\n  MISS = 1";
    RunOutcome outcome = RunActions("COMPILE", {{"P", part}});
    EXPECT_EQ(outcome.code, -1) << outcome.Report();
    return Globals({"HIT", "MISS"});
  }
};

TEST_F(TextInPartsTest, TrueTestsRunTheirBlockAndFalseOnesTheElse) {
  struct Case {
    const char* setup;
    const char* test;
    const char* outcome;
  };
  const Case cases[] = {
      {"TEXT U, V AT 0, 0 SIZE 1, 1\nU = 0.5\nV = 0.5", "PRINT \"I\"", "HIT=1 MISS=0"},
      {"TEXT U, V AT 0, 0 SIZE 1, 1\nU = 0.05\nV = 0.5", "PRINT \"I\"", "HIT=0 MISS=1"},
      {"TEXT U, V AT 0, 0 SIZE 1, 1\nU = 1.5\nV = 0.5", "PRINT \"I\", \"I\"", "HIT=1 MISS=0"},
      {"TEXT U, V AT 0, 0 SIZE 1, 1\nU = 0.5\nV = 0.5", "PRINT \"J\"", "HIT=0 MISS=1"},  // no glyph
      {"U = 0.5\nV = 0.5", "PRINT \"I\"", "HIT=0 MISS=1"},                               // no TEXT yet
      {"A = 2\nB = 3", "MARK A, B, 1, 1 ► 1, 4 ◄ 4, 4 ◄ 4, 1", "HIT=1 MISS=0"},
      {"A = 5\nB = 3", "MARK A, B, 1, 1 ► 1, 4 ◄ 4, 4 ◄ 4, 1", "HIT=0 MISS=1"},
      {"A = 2\nB = 3", "MARK A, B, 2, 3 « 0.5 ■ 2, 3 » 0.2", "HIT=0 MISS=1"},  // the hole of a ring
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(Utf8ToCp437(c.setup), Utf8ToCp437(c.test)), c.outcome) << c.test;
}

TEST_F(TextInPartsTest, ElseOfAnotherIndentationIsNotPaired) {
  const std::string part = "SET HIT = 0\nSET MISS = 0\nA = 9\nB = 9\nMARK A, B, 0, 0 ◄ 0, 1 ◄ 1, 1\n  HIT = 1\n  ELSE\n    MISS = 1";
  RunOutcome outcome = RunActions("COMPILE", {{"P", Utf8ToCp437(part)}});
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Globals({"HIT", "MISS"}), "HIT=0 MISS=0");  // the ELSE belongs to the skipped block
}

TEST_F(TextInPartsTest, FailingTestIsReportedAtItsOwnLine) {
  // A test that fails with an error skips its block before the part stops: the report still
  // names the line of the test, not the line after its block. The same holds for IF, and for a
  // CALL whose frame is one too many.
  struct Case {
    const char* part;
    const char* report;
  };
  const Case cases[] = {
      {"TEXT U, V AT 0, 0 SIZE 1, 1\nPRINT \"I\", 1 / 0\n  X = 1\n  Y = 1",
       "Error in object part P | Mathematical error | Divide by zero | Line 2"},
      {"MARK 0, 0, 1 / 0, 5 « 1\n  X = 1\nY = 1", "Error in object part P | Mathematical error | Divide by zero | Line 1"},
      {"X = 1\nIF SQRT -1 = 1\n  X = 2\nELSE\n  X = 3",
       "Error in object part P | Mathematical error | Square root negative | Line 2"},
      {"CALL DOWN\nEND\nLABEL DOWN\n  CALL DOWN", "Error in object part P | Too many nested calls | Line 4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunActions("COMPILE", {{"P", Utf8ToCp437(c.part)}}).Report(), c.report) << c.part;
  }
}

TEST_F(TextInPartsTest, PixelInAPartWritesThePictureAndRefusesOffScreen) {
  RunOutcome outcome = RunActions("COMPILE", {{"P", "PIXEL 0, 0 = 5\nPIXEL 319, 199 = 7"}});
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(PixelAt(0, 199), 5);
  EXPECT_EQ(PixelAt(319, 0), 7);
  outcome = RunActions("COMPILE", {{"P", "PIXEL 0, 0 = 5\nPIXEL 320, 0 = 5\nPIXEL 1, 0 = 5"}});
  EXPECT_EQ(outcome.Report(), "Pixel position out of range");
  EXPECT_EQ(PixelAt(1, 199), 0);  // the part stopped at the refused pixel
}

}  // namespace
}  // namespace quendix
