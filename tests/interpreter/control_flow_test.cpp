// The same control-flow scripts run as action details, as an object part and as a frame script:
// where the three follow one block rule they must end alike and leave the same numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/error_channel.h"
#include "frames/frame_engine.h"
#include "interpreter/render_harness.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"
#include "script/syntax_check.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// Each script keeps its results in the array R and writes it with WRITE "RES" FLOAT R; a
// script that is to be stopped by a key writes "GO" first and the key is typed a few polls later.
struct FlowCase {
  const char* name;
  std::string script;
  const char* written;  // the numbers of RES.DAT, blank-separated; "" when it was never written
  const char* ending;   // "end" (the last line or END), "key" (a typed key stopped it), or
                        // "error in line N" (the line that failed, 1 for the first)
};

std::ostream& operator<<(std::ostream& out, const FlowCase& flow) { return out << flow.name; }
std::string CaseName(const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; }

enum class Runner { kActionDetails, kObjectPart, kFrameScript };
constexpr Runner kRunners[] = {Runner::kActionDetails, Runner::kObjectPart, Runner::kFrameScript};

const char* RunnerName(Runner runner) {
  switch (runner) {
    case Runner::kActionDetails: return "action details";
    case Runner::kObjectPart: return "object part";
    case Runner::kFrameScript: return "frame script";
  }
  return "";
}

SectionKind SectionOf(Runner runner) {
  switch (runner) {
    case Runner::kActionDetails: return SectionKind::ActionDetails;
    case Runner::kObjectPart: return SectionKind::ObjectPart;
    case Runner::kFrameScript: return SectionKind::FrameDetails;
  }
  return SectionKind::ActionDetails;
}

struct FlowOutcome {
  std::string written;
  std::string ending;
};

class ControlFlowTest : public RenderTest, public ::testing::WithParamInterface<FlowCase> {
 protected:
  FlowOutcome RunAs(Runner runner, const std::string& script) {
    DeleteDosFile("C:\\WORK\\RES.DAT");
    DeleteDosFile("C:\\WORK\\GO.DAT");
    ResetConsole();
    config->errors.line = -1;
    const FrontendHooks frontend = ActiveFrontend();
    if (script.find("\"GO\"") != std::string::npos) TypeKeyAfterGo();
    FlowOutcome outcome;
    outcome.ending = runner == Runner::kFrameScript ? RunFrameScript(script) : RunDrawingScript(runner, script);
    ActivateFrontend(frontend);
    outcome.written = Written();
    return outcome;
  }

 private:
  // The key comes a few looks at the keyboard after GO.DAT appeared (input is fetched at most
  // once a millisecond), when the script is inside the loop that follows.
  void TypeKeyAfterGo() {
    auto polls = std::make_shared<int>(0);
    TypeKeyWhen([this, polls] { return HostFileExists("WORK/GO.DAT") && ++*polls >= 3; });
  }

  std::string ErrorEnding() const { return "error in line " + std::to_string(config->errors.line + 1); }

  std::string RunDrawingScript(Runner runner, const std::string& script) {
    const RunOutcome outcome =
        runner == Runner::kActionDetails ? RunActions(script) : RunActions("COMPILE", {{"FLOW", script}});
    if (outcome.code == -1) return "end";
    if (outcome.Report() == "User interrupt") return "key";
    return ErrorEnding();
  }

  std::string RunFrameScript(const std::string& script) {
    const int code = RunFrameDetails(*config, Lines(script), FrameEngineHooks{}, TheDisplay().graphics.data());
    if (code != 0) return ErrorEnding();
    return KeyWaiting() ? "key" : "end";
  }

  std::string Written() const {
    if (!HostFileExists("WORK/RES.DAT")) return "";
    std::string numbers;
    for (char c : ReadHostFile("WORK/RES.DAT")) {  // one number a line, lines end in CR LF
      if (c != '\r') numbers += c == '\n' ? ' ' : c;
    }
    return numbers;
  }
};

TEST_P(ControlFlowTest, EveryInterpreterRunsItAlike) {
  const FlowCase& flow = GetParam();
  for (Runner runner : kRunners) {
    SCOPED_TRACE(RunnerName(runner));
    for (const std::string& line : Lines(flow.script)) ASSERT_EQ(CheckLine(SectionOf(runner), line), 0) << line;
    const FlowOutcome outcome = RunAs(runner, flow.script);
    EXPECT_EQ(outcome.written, flow.written);
    EXPECT_EQ(outcome.ending, flow.ending);
  }
}

// FOR loops `depth` deep, each indented one blank further and running once, around a body that
// counts in R[0]; R is written before the loops and by the innermost body.
std::string NestedOnce(const std::string& head, int depth) {
  std::string lines = "FLOAT R[1]\nWRITE \"RES\" FLOAT R\n";
  for (int level = 0; level < depth; ++level) {
    std::string line = head;
    line.replace(line.find('#'), 1, 1, static_cast<char>('A' + level));
    lines += std::string(static_cast<std::size_t>(level), ' ') + line + "\n";
  }
  const std::string body(static_cast<std::size_t>(depth), ' ');
  std::string text = lines + body + "R[0] = R[0] + 1\n" + body + "WRITE \"RES\" FLOAT R";
  // A WHILE level leaves its loop once the body ran: its letter is set past the test.
  if (head.starts_with("WHILE")) {
    for (int level = 0; level < depth; ++level) text += "\n" + body + static_cast<char>('A' + level) + " = 1";
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ControlFlowTest,
    ::testing::Values(
        // The ELSE chain is taken afresh in every pass: nothing stays pending from the pass before.
        FlowCase{"IfElseChainInEveryPass",
                 "FLOAT R[3]\nFOR I = 0 TO 2\n  X = I * 4\n  IF X < 3\n    R[I] = 1\n  ELSE IF X < 7\n    R[I] = 2\n"
                 "  ELSE\n    R[I] = 3\nWRITE \"RES\" FLOAT R",
                 "1 2 3", "end"},
        FlowCase{"IfLetAndElseLet",
                 "FLOAT R[2]\nX = 1\nIF X = 2 LET X = 4\nELSE LET X = 6\nR[0] = X\nIF X = 6 LET X = 7\nELSE LET X = 9\n"
                 "R[1] = X\nWRITE \"RES\" FLOAT R",
                 "6 7", "end"},
        // An empty IF block skips nothing; an ELSE indented deeper than the IF is not its ELSE.
        FlowCase{"EmptyIfBlockAndDeeperElse",
                 "FLOAT R[2]\nIF 1 > 2\nR[0] = 5\nIF 1 > 2\n  R[1] = 1\n  ELSE\n    R[1] = 2\nR[1] = R[1] + 10\n"
                 "WRITE \"RES\" FLOAT R",
                 "5 10", "end"},
        // A false inner IF ends where the outer IF's ELSE stands: that ELSE is not the inner one's.
        FlowCase{"ElsePairsOnlyWithAnIfOfItsIndentation",
                 "FLOAT R[2]\nIF 2 > 1\n  R[0] = 1\n  IF 1 > 2\n    R[0] = 2\nELSE\n  R[1] = 5\n"
                 "WRITE \"RES\" FLOAT R",
                 "1 0", "end"},
        FlowCase{"ForRangesAndSteps",
                 "FLOAT R[4]\nFOR A = 3 TO 1\n  R[0] = R[0] + A\nR[1] = A\n"
                 "FOR A = 3 TO 1 STEP -1\n  R[2] = R[2] * 10 + A\n"
                 "FOR A = 0 TO 1 STEP 0.25\n  R[3] = R[3] + 1\nWRITE \"RES\" FLOAT R",
                 "3 4 321 5", "end"},
        FlowCase{"WhileTestsAgainAtItsEnd", "FLOAT R[1]\nWHILE R[0] < 5\n  R[0] = R[0] + 1\nWRITE \"RES\" FLOAT R", "5",
                 "end"},
        // A WHILE ending the body of a FOR closes first, in every one of twelve passes.
        FlowCase{"WhileEndingAForBody",
                 "FLOAT R[2]\nFOR I = 1 TO 12\n  R[0] = R[0] + 1\n  X = 0\n  WHILE X < 3\n    X = X + 1\n"
                 "    R[1] = R[1] + 1\nWRITE \"RES\" FLOAT R",
                 "12 36", "end"},
        // A call returns onto the end of a FOR body; the subroutine's FOR and WHILE end on its
        // last line, the end of the section.
        FlowCase{"CallForAndWhileEndingOnOneLine",
                 "FLOAT R[2]\nFOR J = 1 TO 4\n  R[1] = R[1] + 1\n  CALL TRIPLE\nWRITE \"RES\" FLOAT R\nEND\n"
                 "LABEL TRIPLE\n  FOR I = 1 TO 3\n    X = 0\n    WHILE X < I\n      X = X + 1\n      R[0] = R[0] + 1",
                 "24 4", "end"},
        FlowCase{"LabelReachedInSequenceRuns",
                 "FLOAT R[2]\nLABEL ADD\n  R[0] = R[0] + 1\nCALL add\nR[1] = R[0] * 10\nWRITE \"RES\" FLOAT R", "2 20",
                 "end"},
        FlowCase{"EndStops", "FLOAT R[2]\nR[0] = 1\nWRITE \"RES\" FLOAT R\nEND\nR[1] = 2\nWRITE \"RES\" FLOAT R", "1 0",
                 "end"},
        FlowCase{"EndInASubroutineStopsTheLoopAroundTheCall",
                 "FLOAT R[1]\nFOR I = 1 TO 5\n  CALL TALLY\nEND\nLABEL TALLY\n  R[0] = R[0] + 1\n"
                 "  WRITE \"RES\" FLOAT R\n  IF R[0] = 2\n    END",
                 "2", "end"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Stops, ControlFlowTest,
    ::testing::Values(
        // An empty body runs no line that looks at the keyboard: the loop looks itself.
        FlowCase{"KeyStopsAnEmptyForWithStepZero",
                 "FLOAT R[1]\nWRITE \"GO\" FLOAT R\nFOR A = 1 TO 2 STEP 0\nWRITE \"RES\" FLOAT R", "", "key"},
        FlowCase{"KeyStopsAForWithStepZero",
                 "FLOAT R[1]\nWRITE \"GO\" FLOAT R\nFOR A = 1 TO 2 STEP 0\n  R[0] = 1\nWRITE \"RES\" FLOAT R", "",
                 "key"},
        FlowCase{"NineNestedForsRun", NestedOnce("FOR # = 1 TO 1", 9), "1", "end"},
        FlowCase{"TheTenthForIsRefusedAtItsLine", NestedOnce("FOR # = 1 TO 1", 10), "0", "error in line 12"},
        FlowCase{"NineNestedWhilesRun", NestedOnce("WHILE # = 0", 9), "1", "end"},
        FlowCase{"TheTenthWhileIsRefusedAtItsLine", NestedOnce("WHILE # = 0", 10), "0", "error in line 12"}),
    CaseName);

}  // namespace
}  // namespace quendix
