// Action details and object parts as small scripts with the outcome written beside them: the
// globals they leave ("NAME=value") or the report they end with ("context | detail | Line N").
#include <gtest/gtest.h>

#include "interpreter/render_harness.h"

namespace quendix {
namespace {

// Runs small scripts through the interpreter and checks how they end, one gtest case per
// ScriptCase. The single test body hands the action text and object parts to RunActions, then
// reads the expected string in one of two ways: as an error report, or as a list of globals whose
// names it extracts and looks up again. The helpers generate deeply nested loops, where the line
// count and indentation decide the result. Three tables feed the body: control flow, object parts,
// and errors.
struct ScriptCase {
  const char* name;
  const char* action;
  std::vector<PartText> parts;
  const char* expected;
};

// gtest prints the parameter of a failing case through this operator; without it the report would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ScriptCase& script) { return out << script.name; }

// The names of "A=1 B=2", in order.
std::vector<std::string> ExpectedNames(const std::string& expected) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < expected.size()) {
    // For "SUM=123 LAST=4" the first blank is at 7, so SUM is taken and start moves to 8. No
    // further blank is found, end becomes 14, LAST is taken, and start at 15 ends the loop.
    std::size_t end = expected.find(' ', start);
    if (end == std::string::npos) end = expected.size();
    // Each item needs its own '='. Without one the search would run on into the next item, or find
    // nothing and take the rest of the string.
    names.push_back(expected.substr(start, expected.find('=', start) - start));
    start = end + 1;
  }
  return names;
}

// Ten FOR lines, each indented one blank deeper, with a body.
std::string NestedLoops(const char* head, int depth) {
  std::string lines = "SET NN = 0\n";
  for (int i = 0; i < depth; ++i) lines += std::string(static_cast<std::size_t>(i), ' ') + head + "\n";
  // The body is indented one blank more than the deepest head, which places it inside the
  // innermost loop.
  return lines + std::string(static_cast<std::size_t>(depth), ' ') + "NN = NN + 1";
}

std::string NestedFors(int depth) {
  std::string lines;
  for (int i = 0; i < depth; ++i) {
    lines += std::string(static_cast<std::size_t>(i), ' ') + "FOR " + static_cast<char>('A' + i) + " = 1 TO 2\n";
  }
  return lines + std::string(static_cast<std::size_t>(depth), ' ') + "NN = NN + 1";
}

// gtest accepts only letters, digits and underscores in such a name, and it must be unique within
// its suite, so the name field of a new case has to keep to that.
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one RenderTest already has.
class ActionScriptTest : public RenderTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ActionScriptTest, EndsAsWritten) {
  const ScriptCase& script = GetParam();
  RunOutcome outcome = RunActions(script.action, script.parts);
  const std::string expected = script.expected;
  // The separator " | " is what marks an expected string as a report, so a list of globals must
  // not contain it.
  if (expected.find(" | ") != std::string::npos) {
    EXPECT_EQ(outcome.Report(), expected);
  } else {
    // A run that ends without an error has code -1. The check does not abort the test, so the
    // globals are still compared and shown after a failure.
    EXPECT_EQ(outcome.code, -1) << outcome.Report();
    // The names are asked for in the order written, so the whole text can be compared at once; the
    // values must match as text too, such as 2.5.
    EXPECT_EQ(Globals(ExpectedNames(expected)), expected);
  }
}

// ScriptCase keeps only a const char* to the action, so these strings live at namespace scope;
// c_str() of a temporary would dangle by the time the test runs.
const std::string kTenFors = "SET NN = 0\n" + NestedFors(10);
const std::string kNineFors = "SET NN = 0\n" + NestedFors(9);
// The condition is constantly true, so only the refusal of the tenth WHILE brings this script to
// an end.
const std::string kTenWhiles = NestedLoops("WHILE 1 = 1", 10);

// SUM * 10 + A records the passes and their order as digits: 1, 12, 123. FOR tests its limit after
// the body, so 3 TO 1 still runs once, and the variable is left one step past the last pass. Nine
// loops of two passes give 2^9 = 512. Blocks follow indentation: an ELSE deeper than its IF
// belongs to the IF's block and is skipped with it, leaving 0 + 10 = 10. Shifts made in a FOR pass
// or a CALL are undone at its end unless POST keeps them, so three posted shifts of 1 give 3.
INSTANTIATE_TEST_SUITE_P(
    ControlFlow, ActionScriptTest,
    ::testing::Values(
        ScriptCase{"ForCountsUp", "SET SUM = 0\nFOR A = 1 TO 3\n  SUM = SUM * 10 + A\nSET LAST = A", {}, "SUM=123 LAST=4"},
        ScriptCase{"ForDownwardRangeRunsOnce", "SET SUM = 0\nFOR A = 3 TO 1\n  SUM = SUM * 10 + A\nSET LAST = A", {},
                   "SUM=3 LAST=4"},
        ScriptCase{"ForNegativeStepCountsDown", "SET SUM = 0\nFOR A = 3 TO 1 STEP -1\n  SUM = SUM * 10 + A\nSET LAST = A",
                   {}, "SUM=321 LAST=0"},
        ScriptCase{"ForQuarterSteps", "SET NN = 0\nSET SUM = 0\nFOR A = 0 TO 1 STEP 0.25\n  NN = NN + 1\n  SUM = SUM + A",
                   {}, "NN=5 SUM=2.5"},
        ScriptCase{"NestedForsMultiply", "SET NN = 0\nFOR A = 1 TO 2\n FOR B = 1 TO 3\n  NN = NN + 1", {}, "NN=6"},
        ScriptCase{"NineNestedForsRun", kNineFors.c_str(), {}, "NN=512"},
        ScriptCase{"IfFalseRunsElse", "SET RES = 0\nIF 1 > 2\n  RES = 1\nELSE\n  RES = 2", {}, "RES=2"},
        ScriptCase{"IfTrueSkipsElse", "SET RES = 0\nIF 2 > 1\n  RES = 1\nELSE\n  RES = 2", {}, "RES=1"},
        ScriptCase{"ElseIfMiddle", "SET RES = 0\nX = 5\nIF X < 3\n  RES = 1\nELSE IF X < 7\n  RES = 2\nELSE\n  RES = 3", {},
                   "RES=2"},
        ScriptCase{"ElseIfLast", "SET RES = 0\nX = 8\nIF X < 3\n  RES = 1\nELSE IF X < 7\n  RES = 2\nELSE\n  RES = 3", {},
                   "RES=3"},
        ScriptCase{"IfLetAssigns", "X = 1\nIF X = 1 LET X = 4\nSET RES = X", {}, "RES=4"},
        ScriptCase{"ElseLetAssigns", "X = 1\nIF X = 2 LET X = 4\nELSE LET X = 6\nSET RES = X", {}, "RES=6"},
        ScriptCase{"EmptyIfBlockSkipsNothing", "SET RES = 0\nIF 1 > 2\nRES = 5", {}, "RES=5"},
        ScriptCase{"DeeperElseIsNotPaired", "SET RES = 0\nIF 1 > 2\n  RES = 1\n  ELSE\n    RES = 2\nRES = RES + 10", {},
                   "RES=10"},
        ScriptCase{"DeeperElseInsideTrueIf", "SET RES = 0\nIF 2 > 1\n  RES = 1\n  ELSE\n    RES = 2\nRES = RES + 10", {},
                   "RES=11"},
        ScriptCase{"WhileRetests", "SET NN = 0\nWHILE NN < 5\n  NN = NN + 1", {}, "NN=5"},
        // A WHILE that ends the FOR body with it closes first: it runs to its end in every pass,
        // and neither leaves a frame behind (ten passes would overflow the WHILE stack).
        ScriptCase{"WhileEndingAForBodyClosesFirst",
                   "SET NN = 0\nSET PASSES = 0\nFOR I = 1 TO 12\n  PASSES = PASSES + 1\n  X = 0\n  WHILE X < 3\n"
                   "    X = X + 1\n    NN = NN + 1",
                   {}, "NN=36 PASSES=12"},
        ScriptCase{"ForEndingACallBodyClosesFirst",
                   "SET NN = 0\nCALL LOOP3\nCALL LOOP3\nEND\nLABEL LOOP3\n  FOR I = 1 TO 3\n    NN = NN + 1", {},
                   "NN=6"},
        ScriptCase{"CallReturnsAfterTheCall", "SET NN = 0\nCALL ADD\nCALL ADD\nEND\nLABEL ADD\n  NN = NN + 1", {}, "NN=2"},
        ScriptCase{"LabelBlockReachedInSequenceRuns",
                   "SET NN = 0\nLABEL ADD\n  NN = NN + 1\nCALL ADD\nSET AFTER = NN", {}, "NN=2 AFTER=2"},
        ScriptCase{"CallFindsLabelInAnyCase", "SET NN = 0\nCALL add\nEND\nLABEL ADD\n  NN = 7", {}, "NN=7"},
        ScriptCase{"EndStops", "SET NN = 1\nEND\nNN = 2", {}, "NN=1"},
        ScriptCase{"ForPassUndoesItsShift", "FOR I = 1 TO 3\n  SHIFT X, 1\nDISPLACE U, V, W\nSET RES = U", {}, "RES=0"},
        ScriptCase{"PostKeepsTheShifts", "FOR I = 1 TO 3\n  SHIFT X, 1\n  POST\nDISPLACE U, V, W\nSET RES = U", {}, "RES=3"},
        ScriptCase{"CallUndoesItsShift", "CALL SLIDE\nDISPLACE U, V, W\nSET RES = U\nEND\nLABEL SLIDE\n  SHIFT X, 4", {},
                   "RES=0"}),
    CaseName);

// Each part appends a digit to TT, which shows the parts that ran and their order. COMPILE "WHEEL"
// takes names that begin with that text: WHEEL, WHEEL2 and WHEELS give 123, while the shorter WHE
// is passed over. A plain COMPILE stops at the marker part, so FIVE adds nothing. Globals are
// shared with the parts, but single-letter variables start again at 0 in each section. END leaves
// only its part: TT is 1 there, and the action then adds 10.
INSTANTIATE_TEST_SUITE_P(
    Parts, ActionScriptTest,
    ::testing::Values(
        ScriptCase{"GlobalsReachParts", "SET TT = 1\nCOMPILE\nSET AFTER = TT", {{"ADD", "TT = TT + 5"}}, "TT=6 AFTER=6"},
        ScriptCase{"LettersStayInTheirSection", "A = 7\nSET RES = 0\nCOMPILE", {{"LOOK", "RES = A"}}, "RES=0"},
        ScriptCase{"LettersDoNotPassBetweenParts", "SET RES = 0\nCOMPILE",
                   {{"ONE", "A = 7"}, {"TWO", "RES = A"}}, "RES=0"},
        ScriptCase{"CompileByNamePrefix", "SET TT = 0\nCOMPILE \"WHEEL\"",
                   {{"WHEEL", "TT = TT * 10 + 1"},
                    {"WHE", "TT = TT * 10 + 9"},
                    {"WHEEL2", "TT = TT * 10 + 2"},
                    {"WHEELS", "TT = TT * 10 + 3"}},
                   "TT=123"},
        ScriptCase{"CompileAllStopsAtMarker", "SET TT = 0\nCOMPILE",
                   {{"ONE", "TT = TT * 10 + 1"},
                    {"TWO", "TT = TT * 10 + 2"},
                    {"THREE", "TT = TT * 10 + 3"},
                    {"\xC4\xC4\xC4", ""},
                    {"FIVE", "TT = TT * 10 + 5"}},
                   "TT=123"},
        ScriptCase{"EndStopsOnlyThePart", "SET TT = 0\nCOMPILE\nTT = TT + 10", {{"STOP", "TT = 1\nEND\nTT = 2"}},
                   "TT=11"},
        ScriptCase{"ThreeCombinedDrawLoopsAreAccepted", "SET TT = 0\nCOMPILE",
                   {{"NET", "TT = 1\nDRAW U = 0 TO 1\n DRAW V = 0 TO 1\n  DRAW W = 0 TO 1\n   X = U"}}, "TT=1"},
        ScriptCase{"PartLoopsAndCalls", "SET TT = 0\nCOMPILE",
                   {{"LOOPS", "FOR I = 1 TO 4\n  CALL ADD\nEND\nLABEL ADD\n  TT = TT + I"}}, "TT=10"}));

INSTANTIATE_TEST_SUITE_P(
    Errors, ActionScriptTest,
    ::testing::Values(
        ScriptCase{"TenthForIsReported", kTenFors.c_str(), {}, "Error in action details | Too many nested for loops | Line 11"},
        ScriptCase{"TenthForInPartIsReported", "COMPILE", {{"DEEP", NestedFors(10)}},
                   "Error in object part DEEP | Too many nested for loops | Line 10"},
        ScriptCase{"TenthWhileIsReported", kTenWhiles.c_str(), {},
                   "Error in action details | Too many nested while loops | Line 11"},
        ScriptCase{"TenthCallIsReported", "CALL DOWN\nEND\nLABEL DOWN\n  CALL DOWN", {},
                   "Error in action details | Too many nested calls | Line 4"},
        ScriptCase{"PositionListOverflow", "POSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\n"
                   "POSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\n"
                   "POSITION 1, 2, 3", {}, "Error in action details | Position list overflow | Line 10"},
        ScriptCase{"DrawingModeRange", "MODE 100", {}, "Error in action details | Drawing mode 0 to 99 | Line 1"},
        ScriptCase{"ModeZeroWire", "MODE 0\nWIRE", {}, "Error in action details | Mode zero wire frame | Line 2"},
        ScriptCase{"QualityTenRefused", "QUALITY 10", {}, "Error in action details | Quality 0 to 10 | Line 1"},
        ScriptCase{"ColorRange", "COLOR 5\nCOLOR 256", {}, "Error in action details | Color 0 to 255 | Line 2"},
        ScriptCase{"NegativeColor", "COLOR -1", {}, "Error in action details | Color 0 to 255 | Line 1"},
        ScriptCase{"LusterRange", "LUSTER 3", {}, "Error in action details | Luster 0 to 2 | Line 1"},
        ScriptCase{"MathError", "X = 2\nX = X / 0", {}, "Error in action details | Mathematical error | Divide by zero | Line 2"},
        ScriptCase{"StringError", "X$ = \"AB\"", {},
                   "Error in action details | String error | String has not been allocated | Line 1"},
        ScriptCase{"UndefinedLabel", "SET NN = 1\nCALL nowhere", {},
                   "Error in action details | Label nowhere undefined | Line 2"},
        ScriptCase{"PartNotDefined", "COMPILE \"NOPE\"", {{"WHEEL", "X = 1"}},
                   "Error in action details | Object part not defined | Line 1"},
        ScriptCase{"ErrorInPart", "COMPILE\nSET AFTER = 1", {{"BAD", "X = 1\nY = SQRT -1\nZ = 2"}},
                   "Error in object part BAD | Mathematical error | Square root negative | Line 2"},
        ScriptCase{"ActionErrorAfterAPart", "COMPILE\nX = 1 / 0", {{"GOOD", "X = 1"}},
                   "Error in action details | Mathematical error | Divide by zero | Line 2"},
        ScriptCase{"PartColorRange", "COMPILE", {{"HOT", "X = 1\nCOLOR 300"}}, "Error in object part HOT | Color 0 to 255 | Line 2"},
        ScriptCase{"PartQualityRange", "COMPILE", {{"FINE", "QUALITY 10"}}, "Error in object part FINE | Quality 0 to 10 | Line 1"},
        ScriptCase{"PartLusterRange", "COMPILE", {{"SHINY", "LUSTER -1"}}, "Error in object part SHINY | Luster 0 to 2 | Line 1"},
        ScriptCase{"PartUndefinedLabel", "COMPILE", {{"LOST", "X = 1\nCALL gone"}},
                   "Error in object part LOST | Label gone undefined | Line 2"},
        ScriptCase{"FourCombinedDrawLoops", "COMPILE",
                   {{"NET", "DRAW U = 0 TO 1\n DRAW V = 0 TO 1\n  DRAW W = 0 TO 1\n   DRAW T = 0 TO 1\n    X = U"}},
                   "Error in object part NET | More than three combined draw loops | Line 1"}),
    CaseName);

}  // namespace
}  // namespace quendix
