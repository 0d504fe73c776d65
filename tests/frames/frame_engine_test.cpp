// Frame scripts: control flow and its limits, the errors with their texts, keys, FAST, END.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/frame_script_fixture.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"

namespace quendix {
namespace {

class FrameEngineTest : public FrameScriptTest {};

// FOR loops nested `depth` deep around one line.
std::vector<std::string> NestedLoops(const std::string& head, int depth, const std::string& body) {
  std::vector<std::string> lines;
  for (int level = 0; level < depth; ++level) {
    std::string letter(1, static_cast<char>('A' + level));
    std::string line = head;
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#')) line.replace(at, 1, letter);
    lines.push_back(std::string(2 * level, ' ') + line);
  }
  lines.push_back(std::string(2 * depth, ' ') + body);
  return lines;
}

TEST_F(FrameEngineTest, ControlFlowCountsAndBranches) {
  const int code = Run({
      "FLOAT R[6]",
      "FOR A = 3 TO 1",           // runs once: STEP 1 leaves the range at once
      "  R[0] = R[0] + 1",
      "FOR A = 3 TO 1 STEP -1",   // 3, 2, 1
      "  R[1] = R[1] + A",
      "FOR A = 0 TO 1 STEP 0.25",  // five passes
      "  R[2] = R[2] + 1",
      "WHILE R[3] < 4",
      "  R[3] = R[3] + 1",
      "IF R[3] = 3",
      "  R[4] = 1",
      "ELSE IF R[3] = 4",
      "  R[4] = 2",
      "ELSE",
      "  R[4] = 3",
      "IF R[4] = 2 LET R[5] = 7",
      "WRITE \"RES\" FLOAT R",
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadNumbers("RES"), (std::vector<float>{1, 6, 5, 4, 2, 7}));
}

TEST_F(FrameEngineTest, CallRunsTheLabelBlockAndReturns) {
  const int code = Run({
      "FLOAT R[2]",
      "CALL ADD",
      "CALL ADD",
      "WRITE \"RES\" FLOAT R",
      "END",
      "LABEL ADD",
      "  R[0] = R[0] + 1",
      "  R[1] = R[1] + 10",
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadNumbers("RES"), (std::vector<float>{2, 20}));
}

// A WHILE as the last statement of a FOR body ends on the same line as the FOR: it closes
// first, so twenty passes leave no WHILE frames behind to run into the nesting limit.
TEST_F(FrameEngineTest, BlocksEndingOnOneLineCloseInnermostFirst) {
  const int code = Run({
      "FLOAT R[2]",
      "FOR A = 1 TO 20",
      "  R[1] = R[1] + 1",
      "  WHILE R[0] < A",
      "    R[0] = R[0] + 1",
      "WRITE \"RES\" FLOAT R",
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadNumbers("RES"), (std::vector<float>{20, 20}));
}

struct NestingCase {
  const char* what;
  std::string head;  // '#' stands for the letter of the level
  int depth;
  int code;
  const char* context;
};

// Nine levels of FOR, WHILE or CALL run; the tenth is refused with code 25 and its text.
TEST_F(FrameEngineTest, NestingIsLimitedToNineLevels) {
  const NestingCase cases[] = {
      {"nine FOR", "FOR # = 1 TO 1", 9, 0, ""},
      {"ten FOR", "FOR # = 1 TO 1", 10, kErrorFailure, "Too many nested loops"},
      {"nine WHILE", "WHILE # = 0", 9, 0, ""},
      {"ten WHILE", "WHILE # = 0", 10, kErrorFailure, "Too many nested loops"},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    DeleteDosFile("C:\\VIDEO\\DEEP.VDO");
    // The innermost body saves a frame and, for WHILE, ends every loop.
    std::string body = "SAVE \"DEEP\"";
    std::vector<std::string> lines = NestedLoops(c.head, c.depth, body);
    if (c.head.starts_with("WHILE")) {
      for (int level = 0; level < c.depth; ++level) {
        lines.push_back(std::string(2 * c.depth, ' ') + std::string(1, static_cast<char>('A' + level)) + " = 1");
      }
    }
    EXPECT_EQ(Run(lines), c.code);
    EXPECT_EQ(HostFileExists("VIDEO/DEEP.VDO"), c.code == 0);
    if (c.code != 0) {
      EXPECT_EQ(config->errors.context, c.context);
      EXPECT_EQ(config->errors.line, c.depth - 1);
    }
  }
}

TEST_F(FrameEngineTest, NineNestedCallsRunAndTheTenthIsRefused) {
  for (int depth : {9, 10}) {
    SCOPED_TRACE(depth);
    ResetConsole();
    // Each level calls the next: L1 calls L2 ... until the deepest saves a frame.
    std::vector<std::string> lines = {"CALL L1", "END"};
    for (int level = 1; level <= depth; ++level) {
      lines.push_back("LABEL L" + std::to_string(level));
      lines.push_back(level < depth ? "  CALL L" + std::to_string(level + 1) : "  X = 1");
    }
    int code = Run(lines);
    if (depth == 9) {
      EXPECT_EQ(code, 0);
    } else {
      EXPECT_EQ(code, kErrorFailure);
      EXPECT_EQ(config->errors.context, "Too many nested calls");
    }
  }
}

TEST_F(FrameEngineTest, EndStopsWithoutAnError) {
  EXPECT_EQ(Run({"SAVE \"FIRST\"", "END", "SAVE \"SECOND\""}), 0);
  EXPECT_TRUE(HostFileExists("VIDEO/FIRST.VDO"));
  EXPECT_FALSE(HostFileExists("VIDEO/SECOND.VDO"));
  EXPECT_EQ(PendingErrorCode(), -1);
}

struct ErrorCase {
  const char* what;
  std::vector<std::string> lines;
  int code;
  const char* context;
  const char* detail;
  int line;
};

TEST_F(FrameEngineTest, ErrorsCarryTheirCodeTextsAndLine) {
  const ErrorCase cases[] = {
      {"maths", {"X = 1", "Y = X / 0"}, kErrorScript, "Maths error", "Divide by zero", 1},
      {"string", {"SAVE \"A-B\""}, kErrorScript, "String error", "File name syntax error", 0},
      {"data file", {"X = 1", "READ \"NONE\" FLOAT A[2]"}, kErrorScript, "String error", "Data file not found", 1},
      {"declaration", {"X = 1", "X = 2", "FLOAT A[0]"}, kErrorScript, "Error in frame editor details",
       "Float 1 to 16000 elements", 2},
      {"filter", {"FILTER 21"}, kErrorFailure, "Filter color 0 to 20", "", 0},
      {"filter huge", {"FILTER 65536"}, kErrorFailure, "Filter color 0 to 20", "", 0},
      {"move", {"MOVE 0, 200"}, kErrorFailure, "Move displacement too large", "", 0},
      {"move huge", {"MOVE 1000000 * 1000000, 0"}, kErrorFailure, "Move displacement too large", "", 0},
      {"chart above", {"CHART 256 = 1, 2, 3"}, kErrorFailure, "Chart entry 0 to 255", "", 0},
      {"chart below", {"CHART -1 TO R, G, B"}, kErrorFailure, "Chart entry 0 to 255", "", 0},
      {"no chart editor", {"COLORCHART X"}, kErrorFailure, "Color chart editor not available", "", 0},
      {"missing video", {"LOAD \"NONE\" FRAME 0"}, kErrorFileNotFound, nullptr, nullptr, 0},
      {"undefined label", {"SAVE \"EARLY\"", "CALL NOWHERE"}, kErrorScript, "Error in frame editor details",
       "Label NOWHERE undefined", 1},
      // A statement that moves pc while it fails is reported at its own line, not where it went.
      {"failing IF", {"X = 1", "IF SQRT -1 = 1", "  X = 2", "X = 3"}, kErrorScript, "Maths error",
       "Square root negative", 1},
      {"failing PRINT", {"TEXT U, V AT 0, 0 SIZE 1, 1", "PRINT \"I\", 1 / 0", "  X = 1", "Y = 1"}, kErrorScript,
       "Maths error", "Divide by zero", 1},
      {"CALL too deep", {"CALL DOWN", "END", "LABEL DOWN", "  CALL DOWN"}, kErrorFailure, "Too many nested calls", "",
       3},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    config->errors.context.clear();
    config->errors.detail.clear();
    EXPECT_EQ(Run(c.lines), c.code);
    EXPECT_EQ(PendingErrorCode(), c.code);
    if (c.context != nullptr) {
      EXPECT_EQ(config->errors.context, c.context);
      EXPECT_EQ(config->errors.detail, c.detail);
      EXPECT_EQ(config->errors.line, c.line);
    }
  }
  EXPECT_FALSE(HostFileExists("VIDEO/EARLY.VDO")) << "an undefined label stops the run before its first line";
}

// A key typed while the script runs stops it after the current line; with FAST the lines run
// on until NORMAL, and the key stays for the caller to report.
TEST_F(FrameEngineTest, KeysStopTheRunUnlessFast) {
  EnqueueCharacter('k');
  EXPECT_EQ(Run({"CHART 20 = 1, 2, 3", "CHART 21 = 4, 5, 6"}), 0);
  EXPECT_EQ((*config->colours.colorChart)[60], 1);
  EXPECT_EQ((*config->colours.colorChart)[63], 21);
  EXPECT_TRUE(KeyWaiting());

  ResetConsole();
  EnqueueCharacter('k');
  EXPECT_EQ(Run({"FAST", "CHART 22 = 1, 2, 3", "CHART 23 = 1, 2, 3", "NORMAL", "CHART 24 = 4, 5, 6"}), 0);
  EXPECT_EQ((*config->colours.colorChart)[66], 1);
  EXPECT_EQ((*config->colours.colorChart)[69], 1);
  EXPECT_EQ((*config->colours.colorChart)[72], 24);
  EXPECT_TRUE(KeyWaiting());
}

// A FOR with STEP 0 and an empty body loops on its own line end without running a line, so the
// loop itself looks at the keyboard: a key typed meanwhile stops it.
TEST_F(FrameEngineTest, AKeyStopsAnEmptyForWithStepZero) {
  // The key arrives with the second look at the keyboard, at least a millisecond after the first.
  int pumps = 0;
  ActivateFrontend(FrontendHooks{.name = "key later", .pump = [&pumps] {
                                   if (++pumps == 2) EnqueueCharacter('k');
                                 }});
  EXPECT_EQ(Run({"CHART 20 = 1, 2, 3", "FOR A = 1 TO 2 STEP 0", "CHART 21 = 4, 5, 6"}), 0);
  EXPECT_EQ((*config->colours.colorChart)[60], 1);
  EXPECT_NE((*config->colours.colorChart)[63], 4);
  EXPECT_EQ(ReadRawKey(), 'k');
}

// With FAST a failed file operation leaves its code pending and the run goes on to its end.
TEST_F(FrameEngineTest, FastRunsOnPastAFailedLoad) {
  EXPECT_EQ(Run({"FAST", "LOAD \"NONE\" FRAME 0", "CHART 40 = 9, 9, 9"}), kErrorFileNotFound);
  EXPECT_EQ((*config->colours.colorChart)[120], 9);
  ResetConsole();
  EXPECT_EQ(Run({"LOAD \"NONE\" FRAME 0", "CHART 41 = 9, 9, 9"}), kErrorFileNotFound);
  EXPECT_NE((*config->colours.colorChart)[123], 9);
}

TEST_F(FrameEngineTest, DiagnoseReportsTheScreenSizeAndItems) {
  std::vector<std::string> reported;
  hooks.reportDiagnose = [&](const std::string& header, const std::string& items) {
    reported.push_back(header + "|" + items);
  };
  EXPECT_EQ(Run({"SCREEN 7", "X = 2.5", "DIAGNOSE \"X IS \", X"}), 0);
  EXPECT_EQ(reported, (std::vector<std::string>{"SIZE 1200 BYTES|X IS 2.5"}));
}

// On the screen DIAGNOSE shows its lines over the picture until a key: Enter lets the later
// ones go by, Esc stops the run as interrupted; the picture comes back either way.
TEST_F(FrameEngineTest, DiagnoseOnThePictureWaitsForAKey) {
  std::vector<bool> shown;
  ObserveEachWait([&] { shown.push_back(TheDisplay().graphics[1 * 320 + 2] != 5); });
  HeadlessKey(13);
  EXPECT_EQ(Run({"SCREEN 5", "DIAGNOSE \"A\"", "DIAGNOSE \"B\"", "SAVE \"AFTER\""}), 0);
  EXPECT_EQ(shown, (std::vector<bool>{true}));
  EXPECT_EQ(DecodeVideo("AFTER"), (std::vector<Picture>{Picture(kGraphicsMemoryBytes, 5)}));

  HeadlessKey(27);
  EXPECT_EQ(Run({"SCREEN 5", "DIAGNOSE \"A\"", "SAVE \"NEVER\""}), 27);
  EXPECT_FALSE(HostFileExists("VIDEO/NEVER.VDO"));
}

TEST_F(FrameEngineTest, RunEndsInGraphicsModeWithTheSystemChart) {
  ColorChart chart = *config->colours.colorChart;
  EXPECT_EQ(Run({"X = 1"}), 0);
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Graphics);
  EXPECT_EQ(TheDisplay().dac[100].red, chart[300] & 63);
  EXPECT_EQ(Screen(), Picture(kGraphicsMemoryBytes, 0));
}

}  // namespace
}  // namespace quendix
