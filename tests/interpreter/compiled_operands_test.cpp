// The statement executors take every operand from the compiled form of their section: a render
// that runs each kind of statement leaves no evaluation to the reduction of the slots.
#include <gtest/gtest.h>

#include "frames/frame_script_fixture.h"
#include "interpreter/render_harness.h"
#include "platform/cp437.h"
#include "script/glyph_file.h"
#include "script/script_state.h"

namespace quendix {
namespace {

class CompiledOperandsTest : public RenderTest {};

TEST_F(CompiledOperandsTest, EveryStatementOfAnObjectRenderFindsItsCompiledForm) {
  // The loop values take both branches of the IF: I = 1 gives X = -0.5 and I = 3 satisfies the OR,
  // while I = 2 gives X = 0 and falls to ELSE LET. TWICE stands after END, so its line runs only
  // through CALL.
  const std::vector<PartText> parts = {
      {"SHAPES",
       "FOR I = 1 TO 3 STEP 1\n"
       "  X = I * 0.5 - 1\n"
       "  IF X < 0 AND I <> 2 OR I >= 3 LET Y = -X\n"
       "  ELSE LET Y = X\n"
       "  POLYGON X, Y, 10 : X + 1, Y, 10 : X, Y + 1, 10\n"
       "  PLOT X, -Y, 10\n"
       "FLOAT A[3][2]\n"
       "A[1][1] = SIN (0.5) + SPEED\n"
       "CHAR S[10]\n"
       "S$ = \"AB\", A[1][1], 2\n"
       "SHIFT X, 0.25\n"
       "ROTATE Z, 10\xF8\n"
       "POLAR Y, 1, 2\n"
       "ALIGN X, 1, 2, 3\n"
       "POSITION 0, 0, 0.5\n"
       "DISPLACE 0.1, 0.1, 0\n"
       "QUALITY 2.5\n"
       "COLOR 7 + 1\n"
       "LUSTER 1\n"
       "DISTANCE 3, 4 = D\n"
       "COMPASS 1, 2 TO U, V\n"
       "CONVERT 1, 2, 10 TO U, V\n"
       "ZBUFFER 160, 100 TO P, Q, R\n"
       "WHILE Z < 2\n"
       "  Z = Z + 1\n"
       "CALL TWICE\n"
       "END\n"
       "LABEL TWICE\n"
       "  W = W + Z"}};
  // SPEED becomes 1.5 * 2 = 3 before the IF, so the COMPILE in its block runs and the part is
  // drawn there and again by name. A new statement belongs on a path that is really taken, since a
  // skipped one evaluates nothing.
  ObjectDocument document = TestDocument(parts,
                                         "SET SPEED = 1.5\n"
                                         "SPEED = SPEED * 2\n"
                                         "MODE 0\n"
                                         "COLOR 12\n"
                                         "LUSTER 1\n"
                                         "QUALITY 5\n"
                                         "RANDOMIZE 3\n"
                                         "SHIFT Z, 0.5\n"
                                         "IF SPEED > 1\n"
                                         "  COMPILE\n"
                                         "ELSE COLOR 3\n"
                                         "COMPILE \"SHAPES\"",
                                         "SCREEN 1\nFOCUS 40\xF8\nASPECT 0.8\nPOSITION 0, 0, -1\nDIRECTION 0, 0, 1\n"
                                         "ROTATE Y, 0\nX = 2\nIF X > 1 LET Y = 1");
  const RunOutcome outcome = Run(document);
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(TheScriptState().evaluation.reductionsBesideCompiledForms, 0u);
}

// The shapes of glyphs, tested for every sample of a TEXT surface, take their compiled forms too.
TEST_F(CompiledOperandsTest, GlyphShapesOfTextFindTheirCompiledForms) {
  // The glyph file has to exist before LoadGlyphs reads it. Its text is converted because the
  // marks between the points are single bytes in code page 437 but several in UTF-8. Both glyphs
  // defined here are used by the PRINT of "IO" below.
  WriteHostFile("QUENDIX.FNF", Utf8ToCp437("I 0.1, 0.1 ► 0.1, 0.9 ► 0.9, 0.9 ◄ 0.9, 0.1 ◄ 0.1, 0.1\n"
                                           "O 0.5, 0.5 « 0.4, 0.45 ■ 0.5, 0.5 » 0.2\n"));
  ASSERT_TRUE(LoadGlyphs(*config));
  const std::vector<PartText> parts = {
      {"WORD", Utf8ToCp437("MODE 6\nTEXT U, V AT 0, 0 SIZE 2, 1\n  DRAW U = 0 TO 2\n    DRAW V = 0 TO 1\n"
                           "      X = U - 1\n      Y = V - 0.5\n      Z = 10\n      PRINT \"IO\"\n        Z = 9.5")}};
  ObjectDocument document = TestDocument(parts, "COMPILE", "SCREEN 1");
  const RunOutcome outcome = Run(document);
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(TheScriptState().evaluation.reductionsBesideCompiledForms, 0u);
  // Triangles must have been drawn, or the zero above could come from a surface that was never
  // sampled.
  EXPECT_GT(drawCounts.triangles, 0u);
}

class CompiledFrameOperandsTest : public FrameScriptTest {};

TEST_F(CompiledFrameOperandsTest, EveryStatementOfAFrameScriptFindsItsCompiledForm) {
  // A takes the values 1, 1.5, 2, 2.5 and 3, so the IF holds for the last two and the ELSE runs
  // for the first three. MORE is reached only through CALL because END stands before its label.
  const int code = Run({"SCREEN 3", "FLOAT R[4]", "FOR A = 1 TO 3 STEP 0.5", "  R[1] = R[1] + A * 2",
                        "  IF A > 2 LET B = A", "  ELSE LET B = -A", "WHILE R[2] < 3", "  R[2] = R[2] + 1",
                        "CHAR S[8]", "S$ = \"R\", R[1]", "CHART 20 = 1, 2 + 1, 3", "CHANGE 3 TO 4", "MOVE 1, -1",
                        "FILTER 1", "PIXEL 10, 10 = 7", "P = PIXEL 10, 10", "CALL MORE", "END", "LABEL MORE",
                        "  R[3] = P + B"});
  // A frame script reports success with 0, unlike the -1 of an object render.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TheScriptState().evaluation.reductionsBesideCompiledForms, 0u);
}

}  // namespace
}  // namespace quendix
