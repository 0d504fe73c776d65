// LocateLineFault: the leftmost token the syntax check refuses, by its place in the line.
#include <gtest/gtest.h>

#include <string>

#include "script/syntax_check.h"

namespace quendix {
namespace {

struct FaultCase {
  SectionKind kind;
  std::string line;
  int offset;        // -1 for a correct line
  std::string word;  // the refused token's text, "" for the end of the line
};

TEST(LineFault, TheLeftmostRefusedTokenIsNamedByItsPlace) {
  using enum SectionKind;
  const FaultCase cases[] = {
      {ObjectPart, "PLOT 1, 2, 3", -1, ""},                 // correct
      {ObjectPart, "// a comment", -1, ""},
      {ObjectPart, "PLOT 1, 2", 9, ""},                     // the third expression is missing
      {ObjectPart, "PLOT 1, 2, 3, 4", 12, ","},             // the line does not end
      {ActionDetails, "PLOT 1, 2, 3", 0, "PLOT"},           // not a statement of this section
      {CameraDetails, "SHIFT W, 5", 0, "SHIFT"},            // an axis that is none: unrecognised
      {CameraDetails, "SHIFT X 5", 8, "5"},                 // the comma missing
      {ObjectPart, "X = (1 + 2", 4, "("},                   // no reduction: the expression
      {ObjectPart, "X = 1 2", 4, "1"},
      {ObjectPart, "CALL A", 5, "A"},                       // a letter is no label
      {ObjectPart, "IF A = 1 B = 2", 7, "1"},                // "1 B" does not reduce: its start
      {LightDetails, "LIGHT CAMERA, 1", 12, ","},
      {ObjectPart, "   PLOTT 1, 2, 3", 3, "PLOTT"},         // blanks in front of it
      {ObjectPart, "PLOT 2\xE3, 1", 10, ""},                // pi is one byte of the line
      {ObjectPart, "PLOT 1, 2 // short", 10, ""},           // the comment ends the line
      {FrameDetails, "MOVE 1", 6, ""},
  };
  for (const FaultCase& c : cases) {
    const LineFault fault = LocateLineFault(c.kind, c.line);
    EXPECT_EQ(fault.errors == 0, c.offset < 0) << c.line;
    EXPECT_EQ(fault.errors, CheckLine(c.kind, c.line)) << c.line;
    EXPECT_EQ(fault.offset, c.offset) << c.line;
    if (c.offset >= 0) {
      EXPECT_EQ(c.line.substr(static_cast<std::size_t>(fault.offset), static_cast<std::size_t>(fault.length)), c.word)
          << c.line;
    }
  }
}

}  // namespace
}  // namespace quendix
