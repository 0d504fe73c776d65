// The syntax checker: a table of lines with the sections they pass in, counts, and whole scripts.
#include "script/syntax_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// Runs single script lines through the syntax checker and compares the error counts with tables of
// expected results. One shared table pairs lines with the sections that accept them, and it feeds
// both the check of raw text and the check of lines tokenized beforehand, so the two ways must
// agree. Smaller tables pin exact counts, the token limit of an expression and the index where an
// expression ends. Sample scripts then pass line by line. The tests share only constant data, so
// their order does not matter. A section kind left out of this array is not tried by the table
// loops.
constexpr SectionKind kAllKinds[] = {SectionKind::ObjectPart, SectionKind::ActionDetails, SectionKind::CameraDetails,
                                     SectionKind::LightDetails, SectionKind::FrameDetails};

// The short name serves two ends: Lists searches for it in passesIn, and failure messages print
// it. The names must therefore match the words used in the case table, and none may be contained
// in another.
const char* KindName(SectionKind kind) {
  switch (kind) {
    case SectionKind::ObjectPart: return "obj";
    case SectionKind::ActionDetails: return "act";
    case SectionKind::CameraDetails: return "cam";
    case SectionKind::LightDetails: return "lgt";
    // FrameDetails has no case of its own and lands here. A further kind without a case would also
    // be called "frm" and be judged by the frame column of the table.
    default: return "frm";
  }
}

// Decides by substring search, so "obj act" holds for ObjectPart and ActionDetails and for no
// other kind. An empty list matches nothing, which is how a line that must fail everywhere is
// written. A misspelt name also matches nothing, and the row then expects errors in that section.
bool Lists(const std::string& kinds, SectionKind kind) {
  // "all" contains none of the short names, so it needs its own comparison before the search.
  return kinds == "all" || kinds.find(KindName(kind)) != std::string::npos;
}

// Builds rows that sit just at or over a limit. "POLYGON 0,0,0 " with 15 repeats of ": 1,0,0 " has
// 16 points and passes, while 16 repeats make 17 points and fail. A count of zero or less gives an
// empty string.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A line and the sections it is correct in; in every other section it must fail.
struct LineCase {
  // Holds its own string rather than a pointer, because some rows are put together at run time
  // with Repeat and the temporary is gone once the table is built.
  std::string line;
  std::string passesIn;  // "obj act", "all", or "" for nowhere
};

const std::vector<LineCase>& Cases() {
  // Built on the first call and kept for the rest of the run, so both tests that loop over it see
  // the same rows. In the literals a hex escape takes in all hex digits that follow it; the space
  // in "\xAE 10" therefore separates the tokens and also ends the escape. A new row with a digit
  // or a letter from A to F right after an escape needs the literal split in two.
  static const std::vector<LineCase> cases = {
      // Statements of one section only, and their missing or extra parts.
      {"PLOT 1, 2, 3", "obj"},
      {"PLOT 1, 2", ""},
      {"PLOT 1, 2, 3, 4", ""},
      {"PLOT 1, 2, 3 #", ""},
      {"PLOT 1; 2, 3", ""},
      {"plot x, y*2, sin z", "obj"},
      // Axis statements: another letter leaves the line unrecognised.
      {"SHIFT X, 5", "obj act cam"},
      {"SHIFT W, 5", ""},
      {"SHIFT X 5", ""},
      {"ROTATE Y, 45\xF8", "obj act cam"},
      {"POLAR Z, 30\xF8, 100", "obj act cam"},
      {"ALIGN X, 1, 2, 3", "obj act"},
      {"ALIGN X, 1, 2", ""},
      // Expressions: the slot method without values.
      {"X = (1 + 2", ""},
      {"X = (1 + 2))", ""},
      {"X = 1 2", ""},
      {"X = -Y", "obj act cam lgt frm"},
      {"X = SIN -Y", "all"},
      {"X = +1", ""},
      {"X = 2 * -3", "all"},
      {"X = 2^3^2 - SQRT 16 + 9", "all"},
      {"X = \xFB(A\xFD + B\xFD)", "all"},
      {"X = 2\xE3 * TIME + INC - COUNT / RND", "all"},
      {"X = INT FRAC GROUP SHADE MOD ABS LOG LOGE 5", "all"},
      {"X = speed * 2", "all"},
      {"X = A[1] + B[2][3] * A[B[1]]", "all"},
      {"X = A[1", ""},
      {"X = A$", ""},
      {"X = 1,", ""},
      {"X =", ""},
      {"X = 1 +", ""},
      {"X = *", ""},
      {"X = ()", ""},
      {"X = .5", ""},
      {"X = 2E16", ""},
      // String literals and label names have no value: they are no operands.
      {"PLOT \"A\", 1, 2", ""},
      {"X = 1 + \"A\"", ""},
      {"X = \"A\"", ""},
      {"PRINT \"A\", 1 + 2, B$", "obj frm"},
      {"PRINT \"A\" \"B\"", ""},
      {"PRINT", ""},
      // Assignments: row 1 in objects, actions and frames, row 2 in camera and lights.
      {"A$ = \"X\", B$, 3", "obj act frm"},
      {"X[1] = 2", "obj act frm"},
      {"X[I][J] = PIXEL 3, 4", "obj act frm"},
      {"X = PIXEL 1, 2", "obj act frm"},
      {"X = PIXEL 1", ""},
      {"X[1 = 2", ""},
      {"X", ""},
      {"speed = 2", "obj act cam lgt"},
      {"speed 2", ""},
      {"SET SPEED = 1", "obj act cam lgt"},
      {"SET N = 1", ""},
      {"SET SPEED 1", ""},
      // Conditions and blocks.
      {"IF A = 1 LET B = 2", "all"},
      {"IF A = 1 B = 2", ""},
      {"IF A AND B", "all"},
      {"IF 0 < X <= 10 AND Y <> 2 OR Z >= 1", "all"},
      {"IF", ""},
      {"IF A = 1 LET speed = 2", ""},
      {"IF X LET Y = PIXEL 1, 2", "obj act frm"},
      {"IF X LET A$ = \"HI\"", "obj act frm"},
      {"ELSE", "all"},
      {"ELSE IF X > 1", "all"},
      {"ELSE IF X > 1 LET Y = 2", "all"},
      {"ELSE LET Y = 2", "all"},
      {"ELSE Y = 2", ""},
      {"ELSE IF", ""},
      {"WHILE A < B AND B < C OR D", "obj act frm"},
      {"WHILE", ""},
      {"FOR I = 1 TO 10", "obj act frm"},
      {"FOR I = 1 TO 10 STEP -2", "obj act frm"},
      {"FOR I = 1 TO 10 STEP", ""},
      {"FOR 1 = 1 TO 2", ""},
      {"FOR I = 1, 10", ""},
      {"END", "obj act frm"},
      {"END 1", ""},
      {"CALL A", ""},
      {"CALL LOOP1", "obj act frm"},
      {"LABEL TOP", "obj act frm"},
      {"LABEL TOP + 1", ""},
      {"CALL", ""},
      // Arrays and data files.
      {"FLOAT A[10]", "obj act frm"},
      {"CHAR B[4][5]", "obj act frm"},
      {"FLOAT A", ""},
      {"FLOAT A[10", ""},
      {"FLOAT 5[10]", ""},
      {"READ \"DATA\", N FLOAT A[5]", "obj act frm"},
      {"READ \"DATA\" CHAR A[5][2]", "obj act frm"},
      {"READ \"DATA\" FLOAT A", ""},
      {"WRITE \"OUT\" CHAR S", "obj act frm"},
      {"WRITE \"OUT\" S", ""},
      {"WRITE \"OUT\" FLOAT S[1]", ""},
      {"DIAGNOSE \"X=\", X", "obj act frm"},
      // Drawing settings and placement.
      {"POSITION 0, 0, -100", "obj act cam"},
      {"DISPLACE U, V, W", "obj act cam"},
      {"DISPLACE 1, 2, 3", ""},
      {"DISPLACE U + 1, V, W", ""},
      {"DISPLACE U, V", ""},
      {"DIRECTION 0, 0, 0", "cam"},
      {"POST", "obj act"},
      {"WIRE", "obj act"},
      {"POST 1", ""},
      {"NORMAL", "obj act frm"},
      {"FAST", "obj act frm"},
      {"GAPFILL", "act"},
      {"GAPFILL 1", ""},
      {"RADIAL 5", "obj act lgt"},
      {"QUALITY 3", "obj act"},
      {"COLOR 16 * 3 + 8", "obj act"},
      {"LUSTER 2", "obj act"},
      {"RANDOMIZE 7", "obj act"},
      {"MODE 1", "obj act"},
      {"COLOR", ""},
      {"COMPILE", "act"},
      {"COMPILE \"WHEEL\", \"AXLE\"", "act"},
      {"COMPILE \"WHEEL\" \"AXLE\"", ""},
      // Surfaces and primitives.
      {"DRAW U = 0 TO 1", "obj"},
      {"DRAW U = 0, 1", ""},
      {"POLYGON 0,0,0 : 1,0,0", "obj"},
      {"POLYGON 0,0,0 : 1,0,0 : 0,1,0", "obj"},
      {"POLYGON 0,0,0", ""},
      {"POLYGON 0,0,0 : 1,0", ""},
      {"POLYGON 0,0,0 : 1,0,0,5", ""},
      {"POLYGON 0,0,0 : 1,0,0 :", ""},
      {"POLYGON 0,0,0 " + Repeat(": 1,0,0 ", 15), "obj"},
      {"POLYGON 0,0,0 " + Repeat(": 1,0,0 ", 16), ""},
      {"DISTANCE 1, 2 = 3", "obj"},
      {"PIXEL 10, 20 = 5", "obj frm"},
      {"PIXEL 10, 20", ""},
      {"COMPASS 1, 2 TO A, B", "obj"},
      {"CONVERT 1, 2, 3 TO A, B", "obj"},
      {"ZBUFFER 1, 2 TO A, B, C", "obj"},
      {"ZBUFFER 1, 2 TO A, B, 3", ""},
      {"DISK U, V, X, Y AT 0, 0 SIZE 10, 20", "obj"},
      {"DISK U, V, X AT 0, 0 SIZE 10, 20", ""},
      {"CYLINDER U, V, X, Y AT 0, 0, 0 SIZE 1, 2, 3", "obj"},
      {"SPHERE U, V AT 0, 0, 0 SIZE 5", "obj"},
      {"SPHERE U AT 0, 0, 0 SIZE 5", ""},
      {"TEXT A, B AT 1, 2 SIZE 3, 4", "obj frm"},
      // MARK and its segments: ■ 254, ∩ 239, « 174, » 175, ◄ 17, ► 16, ▲ 30 (or 24), ▼ 31 (or 25).
      {"MARK X, Y, Z, 5 \xAE 10, 20", "obj frm"},
      {"MARK X, Y, Z, 5 \xAF 10", "obj frm"},
      {"MARK 1, 2, 3, 4 \x10 5, 6 \x1E 7, 8 \x11 1, 1 \x1F 2, 2", "obj frm"},
      {"MARK 1, 2, 3, 4 \x10 5, 6 \xFE 1, 2 \xAE 3 \xEF 4, 5 \x18 1, 1", "obj frm"},
      {"MARK 1 : 2 : 3, 4 \xAE 5", "obj frm"},  // the two tokens between the first expressions are not examined
      {"MARK 1, 2, 3, 4 5", ""},
      {"MARK 1, 2, 3, 4", ""},
      {"MARK 1, 2, 3, 4 \x10 5", ""},
      {"MARK 1, 2, 3, 4 \xAE 5 \xFE 1, 2", ""},
      // Camera and lights.
      {"FOCUS 200", "cam"},
      {"ASPECT 1.2", "cam"},
      {"SCREEN 0", "cam frm"},
      {"LIGHT CAMERA", "lgt"},
      {"LIGHT CAMERA, 1", ""},
      {"LIGHT 1, 1, 1", "lgt"},
      {"LIGHT", ""},
      {"INTENSITY 0.8", "lgt"},
      {"AMBIENCE 0.2", "lgt"},
      {"SPECULAR 10", "lgt"},
      // Video frame details.
      {"LOAD \"CLIP\", 2 FRAME 3", "frm"},
      {"OVERLAY \"CLIP\" FRAME N + 1", "frm"},
      {"LOAD \"CLIP\"", ""},
      {"SAVE \"OUT\"", "frm"},
      {"SAVE \"OUT\" DELTA", "frm"},
      {"SAVE \"OUT\" FRAME", ""},
      {"DELETE \"OLD\"", "frm"},
      {"LOADCHART \"SKY\"", "frm"},
      {"SAVECHART", "frm"},
      {"SAVECHART 1", ""},
      {"MOUSE X, 1 COLOR 2", "frm"},
      {"MOUSE X, 1", ""},
      {"CHANGE 1 TO 2", "frm"},
      {"FILTER", "frm"},
      {"FILTER 3", "frm"},
      {"FILTER 3, 4", ""},
      {"COLORCHART C", "frm"},
      {"COLORCHART 1", ""},
      {"CHART 5 = 1, 2, 3", "frm"},
      {"CHART 5 TO R, G, B", "frm"},
      {"CHART 5", ""},
      {"CHART 5, 1", ""},
      {"MOVE 1, 2", "frm"},
      // Lines that are no statement.
      {"", "all"},
      {"      ", "all"},
      {"// comment", "all"},
      {"   // an indented comment", "all"},
      {"X = 1 // a note", "all"},
      {"AND", ""},
      {"TO 5", ""},
      {"\"TEXT\"", ""},
      {"5", ""},
      {"#", ""},
  };
  return cases;
}

// Tests both directions: a line has to pass where its row lists the section and has to fail in the
// others. "FOCUS 200" with "cam" thus gives one check for zero errors and four for at least one.
TEST(SyntaxCheckTest, EveryLinePassesExactlyInItsSections) {
  for (const LineCase& c : Cases()) {
    for (SectionKind kind : kAllKinds) {
      int errors = CheckLine(kind, c.line);
      if (Lists(c.passesIn, kind)) {
        EXPECT_EQ(errors, 0) << '"' << c.line << "\" in " << KindName(kind);
      } else {
        // The table says only that the line is wrong here, so any positive count will do.
        // CountsRecognisersAndErrors pins exact numbers.
        EXPECT_GT(errors, 0) << '"' << c.line << "\" in " << KindName(kind);
      }
    }
  }
}

// An expression may hold 99 tokens; the hundredth fills the evaluator's last slot.
TEST(SyntaxCheckTest, ExpressionsHoldAtMost99Tokens) {
  // One number and 49 pairs of a plus and a number make 1 + 49 * 2 = 99 tokens, the longest
  // expression that passes.
  std::string ninetyNine = "1" + Repeat(" + 1", 49);
  // The leading minus is a token of its own, which brings the same sum to 100.
  std::string hundred = "-1" + Repeat(" + 1", 49);
  EXPECT_EQ(CheckLine(SectionKind::ObjectPart, "X = " + ninetyNine), 0);
  EXPECT_GT(CheckLine(SectionKind::ObjectPart, "X = " + hundred), 0);
  // Brackets count towards the limit as well: 60 + 1 + 60 = 121 tokens around a single operand.
  EXPECT_GT(CheckLine(SectionKind::ObjectPart, "X = " + Repeat("(", 60) + "1" + Repeat(")", 60)), 0);
  // The limit holds for one expression and not for the line. Three expressions of 99 tokens pass
  // together, since the count starts again after a comma.
  EXPECT_EQ(CheckLine(SectionKind::ObjectPart, "PLOT " + ninetyNine + ", " + ninetyNine + ", " + ninetyNine), 0);
}

TEST(SyntaxCheckTest, CountsRecognisersAndErrors) {
  struct Count {
    SectionKind kind;
    std::string line;
    // How many recognisers took the line. Zero goes with exactly one error, while an empty line or
    // a comment counts as one match without errors. POLYGON is matched twice, so a match count
    // above one is no mistake.
    int matched;
    int errors;
  };
  const Count counts[] = {
      {SectionKind::ActionDetails, "PLOT 1, 2, 3", 0, 1},  // unrecognised: exactly one error
      {SectionKind::ObjectPart, "SHIFT W, 5", 0, 1},
      {SectionKind::ObjectPart, "", 1, 0},
      {SectionKind::CameraDetails, "// note", 1, 0},
      {SectionKind::ObjectPart, "PLOT 1, 2, 3", 1, 0},
      {SectionKind::ObjectPart, "POLYGON 0,0,0 : 1,0,0", 2, 0},  // shape and group count
      {SectionKind::ObjectPart, "POLYGON 0,0,0", 2, 1},
      {SectionKind::ObjectPart, "PLOT 1 2, 3, 4", 1, 1},        // one mistake is counted once
      {SectionKind::ObjectPart, "DISK 1, 2, 3, 4 AT 0, 0 SIZE 1, 1", 1, 4},  // one per wrong letter
      {SectionKind::ObjectPart, "SHIFT X 5", 1, 1},              // the wrong separator alone
  };
  for (const Count& c : counts) {
    LineCheckCounts result = CheckLineCounts(c.kind, c.line);
    EXPECT_EQ(result.matched, c.matched) << c.line;
    EXPECT_EQ(result.errors, c.errors) << c.line;
    // CheckLine must return the very number found in the errors field, and not just a sign of
    // success or failure.
    EXPECT_EQ(CheckLine(c.kind, c.line), c.errors) << c.line;
  }
}

// The check works on a copy: the caller's text keeps its case.
TEST(SyntaxCheckTest, LeavesTheLineTextAsItWas) {
  // Lower case is the point of this line: it passes as its upper-case form would, so a change of
  // case made for the check would show in the comparison below if it reached the caller's string.
  const std::string line = "print \"hello\", x";
  EXPECT_EQ(CheckLine(SectionKind::ObjectPart, line), 0);
  EXPECT_EQ(line, "print \"hello\", x");
}

TEST(SyntaxCheckTest, ChecksATokenizedLineTheSameWay) {
  for (const LineCase& c : Cases()) {
    // TokenizeLine takes a writable character pointer, and the table is constant, so each row is
    // tokenized from a copy. The copy lives as long as the tokens that were made from it.
    std::string text = c.line;
    std::optional<TokenLine> tokens = TokenizeLine(text.data());
    // Stops the test before the loop below dereferences an empty optional.
    ASSERT_TRUE(tokens.has_value());
    for (SectionKind kind : kAllKinds) {
      // Compares full error counts, so a line that fails both ways but with different numbers is
      // caught too. The same tokens serve all five kinds in turn, which means a check must leave
      // them fit for the next one.
      EXPECT_EQ(CheckTokenLine(kind, *tokens), CheckLine(kind, c.line)) << c.line;
    }
  }
}

// CheckExpression returns where the expression ended, also for an index out of the line.
TEST(SyntaxCheckTest, ExpressionCheckReturnsTheEndingToken) {
  struct End {
    std::string line;
    // The index where the check starts, counted in tokens from 0. In "PLOT 1 + 2, 3" the keyword
    // is token 0 and the expression starts at 1.
    int first;
    // The index of the first token that no longer belongs to the expression. For "X = A[I] + 1"
    // from token 2 the operands, brackets and plus fill 2 to 7, so the end token 8 comes back. An
    // operand missing at the start gives back the start index itself, as for the literal in the
    // READ row.
    int end;
    bool fails;
  };
  const End ends[] = {
      {"PLOT 1 + 2, 3", 1, 4, false},     // at the comma
      {"X = A[I] + 1", 2, 8, false},      // brackets inside the expression
      {"X[I] = 1", 2, 3, false},          // at the ] that closes a bracket opened before
      {"IF A <= B", 1, 2, false},         // at the relation
      {"READ \"A\" FLOAT A[1]", 1, 1, true},  // a literal is no operand
      {"X = ", 2, 2, true},               // the end of the line
      {"X = 1", 7, 3, true},              // past the end: the end token
      {"X = 1", -4, 1, false},            // before the start: from the first token
  };
  for (const End& e : ends) {
    std::string text = e.line;
    TokenLine tokens = *TokenizeLine(text.data());
    // A new record for each row keeps the errors of one row from counting in the next.
    std::unique_ptr<VariableScope> record = CreateScope(nullptr);
    EXPECT_EQ(CheckExpression(tokens, *record, e.first), e.end) << e.line << " from " << e.first;
    // The return value carries only the end index, so failure has to be read from mathErrors in
    // the record.
    EXPECT_EQ(record->mathErrors > 0, e.fails) << e.line << " from " << e.first;
  }
}

// Realistic sections, written as a user would: every line passes in its own section.
struct Script {
  SectionKind kind;
  // Checked one at a time without knowledge of their neighbours. A FOR or WHILE without its END
  // therefore passes here, and the scripts do not show that blocks are closed properly.
  std::vector<std::string> lines;
};

TEST(SyntaxCheckTest, WholeScriptsOfEverySectionPass) {
  const Script scripts[] = {
      {SectionKind::ObjectPart,
       {"// a ring of spheres around a cone", "FLOAT R[8]", "FOR I = 0 TO 7", "  R[I] = 10 + 2 * SIN (I * 45\xF8)",
        "  PLOT R[I] * COS (I * 45\xF8), R[I] * SIN (I * 45\xF8), 0", "DRAW U = 0 TO 1",
        "  DRAW V = 0 TO 2\xE3", "    DISTANCE U * 5, V = 20 - 20 * U", "IF height > 10 LET H = height",
        "ELSE LET H = 10", "SPHERE U, V AT 0, 0, H SIZE 3", "POLYGON 0,0,0 : 10,0,0 : 10,10,0 : 0,10,0",
        "CHAR T[20]", "T$ = \"RING \", COUNT", "TEXT U, V AT 0, -20 SIZE 4, 6", "CALL DONE", "LABEL DONE"}},
      {SectionKind::ActionDetails,
       {"QUALITY 4", "COLOR 16 * 4 + 12", "LUSTER 1", "SET height = 12", "SHIFT Z, -10 * TIME", "ROTATE X, 30\xF8",
        "POLAR Y, TIME * 15\xF8, 40", "ALIGN Z, 0, 0, 1", "POSITION 0, 0, 0", "WIRE", "NORMAL", "GAPFILL",
        "COMPILE \"RING\", \"CONE\"", "COMPILE"}},
      {SectionKind::CameraDetails,
       {"POSITION 0, -150, 60", "DIRECTION 0, 0, 0", "FOCUS 250", "ASPECT 1.2", "SCREEN 0", "D = 150 + TIME * 2",
        "SHIFT Z, D / 10", "IF D > 200 LET D = 200"}},
      {SectionKind::LightDetails,
       {"LIGHT -100, -100, 200", "INTENSITY 0.9", "AMBIENCE 0.15", "SPECULAR 12", "RADIAL 3", "K = 2",
        "IF K < 3 LET K = K + 1"}},
      {SectionKind::FrameDetails,
       {"CHAR N[12]", "FOR F = 0 TO 9", "  LOAD \"CLIP\", F FRAME F", "  PIXEL 10, 10 = 15", "  FILTER 2",
        "  CHART 16 = 63, 0, 0", "  CHART 17 TO R, G, B", "  MOVE 5, -5", "  SAVE \"OUT\", F DELTA",
        "COLORCHART C", "MOUSE X, 1 COLOR 4", "WHILE X < 5", "  CHANGE X TO 15", "SAVECHART"}},
  };
  for (const Script& script : scripts) {
    for (const std::string& line : script.lines) {
      // The message names the line and its section, because one test covers all the scripts and a
      // failure does not stop the remaining lines.
      EXPECT_EQ(CheckLine(script.kind, line), 0) << line << " in " << KindName(script.kind);
    }
  }
}

}  // namespace
}  // namespace quendix
