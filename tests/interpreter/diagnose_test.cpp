// DIAGNOSE: its headers, the stop with its key, and the picture strip put back afterwards.
#include <gtest/gtest.h>

#include "interpreter/diagnose.h"
#include "interpreter/render_harness.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/machine.h"
#include "render/depth_buffer.h"
#include "script/global_table.h"

namespace quendix {
namespace {

class DiagnoseTest : public RenderTest {
 protected:
  // Pixels of colour in the strip DIAGNOSE writes on, as seen at every wait.
  void WatchTheStrip(int colour) {
    ObserveEachWait([this, colour] {
      int count = 0;
      for (int row = 1; row < 18; ++row) {
        for (int column = 1; column < 319; ++column) count += PixelAt(column, row) == colour ? 1 : 0;
      }
      stripPixels.push_back(count);
    });
  }
  std::vector<int> stripPixels;
};

TEST_F(DiagnoseTest, HeadersOfTheThreeKinds) {
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  globals.globalCount = 3;
  const DiagnoseView onScreen{TheDisplay().graphics.data(), LastPlotted{1.5f, -2.0f}};
  EXPECT_EQ(DiagnoseHeader(DiagnoseKind::kObjectPart, *scope, onScreen), "PIXEL: 1.5, -2");
  EXPECT_EQ(DiagnoseHeader(DiagnoseKind::kActionDetails, *scope, onScreen), "3 GLOBAL VARIABLES");
  TheDisplay().graphics.fill(0);
  // A blank row is two fill runs (254 and 66 pixels), 4 bytes, and its 2-byte length.
  EXPECT_EQ(DiagnoseHeader(DiagnoseKind::kFrameDetails, *scope, onScreen), "SIZE 1200 BYTES");
}

TEST_F(DiagnoseTest, EnterLetsTheFollowingStopsPassAndThePictureComesBack) {
  WatchTheStrip(12);
  HeadlessKey(13);
  HeadlessType("xy");
  ObjectDocument document = TestDocument({{"SHOW", "DIAGNOSE \"A\", 1\nDIAGNOSE \"B\"\nPASSED = PASSED + 1"}},
                                         "SET PASSED = 0\nCOLOR 12\nCOMPILE\nDIAGNOSE \"C\"\nCOMPILE", "SCREEN 3");
  RunOutcome outcome = Run(document);
  EXPECT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Global("PASSED"), 2.0f);
  // A: Enter; B and C pass; the second COMPILE starts an interpreter again, so A and B stop.
  ASSERT_EQ(stripPixels.size(), 3u);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_GT(stripPixels[0], 20);
  for (int row = 0; row < 200; ++row) EXPECT_EQ(PixelAt(100, row), 3) << row;
}

TEST_F(DiagnoseTest, EscStopsTheRenderAsAnInterruption) {
  HeadlessKey(27);
  RunOutcome outcome = RunActions("DIAGNOSE \"X\"\nSET AFTER = 1");
  EXPECT_EQ(outcome.Report(), "User interrupt");
  EXPECT_LT(FindGlobal(globals, "AFTER"), 0);
}

TEST_F(DiagnoseTest, AStopWithAMathsErrorDoesNotWait) {
  RunOutcome outcome = RunActions("DIAGNOSE 1 / 0");
  EXPECT_EQ(outcome.Report(), "Error in action details | Mathematical error | Divide by zero | Line 1");
  EXPECT_EQ(HeadlessWaitSteps(), 0u);
}

}  // namespace
}  // namespace quendix
