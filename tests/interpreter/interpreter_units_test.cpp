// Pieces of the interpreters on their own: the draw-loop resolver, the replication of letter
// assignments into the neighbour scopes, the after-statement checks, CompactLines.
#include <gtest/gtest.h>

#include <cmath>

#include "core/error_channel.h"
#include "interpreter/control_statements.h"
#include "interpreter/drawing_state_check.h"
#include "interpreter/object_part.h"
#include "interpreter/object_render.h"
#include "harness/screen_harness.h"
#include "script/assignment.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// Lines tokenized together with the texts they point into.
struct TokenizedLines {
  explicit TokenizedLines(std::vector<std::string> lines) : texts(std::move(lines)) {
    // The tokens point into the strings of `texts`, so every string is in place before the first
    // is tokenized, and `texts` must not grow or change afterwards. The dereference assumes that
    // each line tokenizes.
    for (std::string& text : texts) tokens.push_back(*TokenizeLine(text.data()));
  }
  std::vector<std::string> texts;
  std::vector<TokenLine> tokens;
};

class InterpreterUnitsTest : public ScreenTest {};

TEST_F(InterpreterUnitsTest, DrawLoopsGetBodyEndsAndRanksWithinTheirGroup) {
  TokenizedLines section({"DRAW U = 0 TO 1", " DRAW V = 0 TO 1", "  X = U", "DISK E, F, G, H AT 0, 0 SIZE 1, 2", " Y = 1",
                          "DRAW W = 0 TO 1", " Z = W", "DRAW"});
  ResolveDrawLoops(*config, section.tokens);
  EXPECT_EQ(PendingErrorCode(), -1);
  struct Expected {
    int line, rank, bodyEnd;
  };
  for (Expected e : {Expected{0, 1, 3}, Expected{1, 0, 3}, Expected{5, 0, 7}}) {
    EXPECT_EQ(section.tokens[static_cast<std::size_t>(e.line)][1].blanks, e.rank) << "line " << e.line;
    EXPECT_EQ(section.tokens[static_cast<std::size_t>(e.line)][2].blanks, e.bodyEnd) << "line " << e.line;
  }
  EXPECT_EQ(section.tokens[3][2].blanks, 5);  // the disk's body end
  // With two tokens there is no token 2 to hold a body end.
  EXPECT_EQ(section.tokens[7].size(), 2u);    // a bare DRAW is left alone
}

TEST_F(InterpreterUnitsTest, AFourthDrawOfOneGroupIsReportedWithItsLine) {
  TokenizedLines section({"X = 1", "DRAW A = 0 TO 1", " DRAW B = 0 TO 1", "  DRAW C = 0 TO 1", "   DRAW D = 0 TO 1",
                          "    X = A"});
  config->errors.context = "Error in object part NET";
  ResolveDrawLoops(*config, section.tokens);
  EXPECT_EQ(TakePendingError(), kErrorScript);
  EXPECT_EQ(config->errors.detail, "More than three combined draw loops");
  EXPECT_EQ(config->errors.line, 1);
}

// A run over one line with a main scope and three neighbour scopes.
struct NeighbourRun {
  // `run` keeps pointers to the scopes and to `neighbours` in this same object, so a NeighbourRun
  // must stay where it was built and must not be copied.
  NeighbourRun(SystemConfig& config, const std::string& line) : section({line}) {
    for (auto& scope : scopes) scope = CreateScope(nullptr);
    neighbours.scopes = {scopes[1].get(), scopes[2].get(), scopes[3].get()};
    run.lines = section.tokens;
    run.interpreter = Interpreter::kObjectPart;
    run.config = &config;
    run.scope = scopes[0].get();
    run.neighbours = &neighbours;
    // Letter index 23 is X, counted from A = 0. The scopes start at 0, 10, 20 and 30, so each
    // result shows whose X was read.
    for (int i = 0; i < 4; ++i) scopes[static_cast<std::size_t>(i)]->letters[23] = static_cast<float>(10 * i);
  }
  float X(int scope) const { return scopes[static_cast<std::size_t>(scope)]->letters[23]; }
  TokenizedLines section;
  std::array<std::unique_ptr<VariableScope>, 4> scopes;
  NeighbourScopes neighbours;
  ScriptRun run;
};

TEST_F(InterpreterUnitsTest, LetterAssignmentsFollowTheActiveNeighbourScopes) {
  struct Case {
    bool row, layer;
    std::array<float, 4> x;
  };
  // Scope 1 follows the row flag, scopes 2 and 3 the layer flag. With the row alone, scope 1 goes
  // from 10 to 11: it evaluates X + 1 with its own X and does not receive the main scope's 1.
  for (Case c : {Case{false, false, {1, 10, 20, 30}}, Case{true, false, {1, 11, 20, 30}},
                 Case{true, true, {1, 11, 21, 31}}, Case{false, true, {1, 10, 21, 31}}}) {
    NeighbourRun neighbour(*config, "X = X + 1");
    neighbour.neighbours.previousRow = c.row;
    neighbour.neighbours.previousLayer = c.layer;
    AssignLetter(neighbour.run, neighbour.section.tokens[0], 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(neighbour.X(i), c.x[static_cast<std::size_t>(i)]) << c.row << c.layer << i;
  }
}

TEST_F(InterpreterUnitsTest, ArrayElementAssignmentsStayInTheMainScope) {
  NeighbourRun neighbour(*config, "X[0] = 5");
  neighbour.neighbours.previousRow = true;
  neighbour.neighbours.previousLayer = true;
  TokenizedLines declaration({"FLOAT X[2]"});
  // Only the main scope gets the array, while both neighbour flags are on. An element assignment
  // carried over would meet scopes without a declared X, which the error counts below would show.
  DeclareArray(declaration.tokens[0], *neighbour.scopes[0], *config, 0);
  AssignLetter(neighbour.run, neighbour.section.tokens[0], 0);
  EXPECT_EQ(neighbour.scopes[0]->arrayData[23].floats[0], 5.0f);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(neighbour.scopes[static_cast<std::size_t>(i)]->mathErrors, 0) << i;
}

TEST_F(InterpreterUnitsTest, ChecksReportTheFirstFailureOnly) {
  std::unique_ptr<VariableScope> scope = CreateScope(nullptr);
  PositionList list;
  ScriptStacks stacks;
  config->errors.context = "Error in action details";
  config->errors.line = 4;
  DrawingState drawing;
  drawing.drawingMode = 0;
  drawing.wireFlag = 1;      // "Mode zero wire frame"
  drawing.colour = 300;      // would be "Color 0 to 255"
  // A count equal to the limit is already an overflow.
  list.count = kPositionListEntries;  // "Position list overflow" comes first
  EXPECT_EQ(CheckDrawingState(*config, drawing, *scope, list, stacks), kErrorScript);
  EXPECT_EQ(config->errors.detail, "Position list overflow");
  EXPECT_EQ(scope->mathErrors, 0);
  // The first error is taken so that the next check starts with none pending. With the count back
  // at 0 the wire frame fault is reported, still ahead of the colour.
  TakePendingError();
  list.count = 0;
  EXPECT_EQ(CheckDrawingState(*config, drawing, *scope, list, stacks), kErrorScript);
  EXPECT_EQ(config->errors.detail, "Mode zero wire frame");
  EXPECT_EQ(scope->mathErrors, 1);  // a setting out of range counts as a maths error
  EXPECT_EQ(config->errors.line, 4);
}

TEST_F(InterpreterUnitsTest, ChecksRefuseANanQuality) {
  std::unique_ptr<VariableScope> scope = CreateScope(nullptr);
  PositionList list;
  ScriptStacks stacks;
  DrawingState drawing;
  drawing.drawingMode = 1;
  // NaN compares false with both bounds, so a check that only asked for "below 0 or above 10"
  // would let it through.
  drawing.quality = std::nanf("");
  EXPECT_EQ(CheckDrawingState(*config, drawing, *scope, list, stacks), kErrorScript);
  EXPECT_EQ(config->errors.detail, "Quality 0 to 10");
}

TEST_F(InterpreterUnitsTest, CompactLinesKeepsEveryText) {
  ScriptLines lines = {"X = 1", "", std::string(200, 'A')};
  // The spare capacity gives the call something to release. Only a capacity below 500 is asked for
  // afterwards, since a string may keep more room than its text needs.
  lines[0].reserve(500);
  CompactLines(lines);
  EXPECT_EQ(lines, (ScriptLines{"X = 1", "", std::string(200, 'A')}));
  EXPECT_LT(lines[0].capacity(), 500u);
  EXPECT_EQ(PendingErrorCode(), -1);
}

}  // namespace
}  // namespace quendix
