// The action details beyond the script table: the configuration check, settings restored after
// loop passes, the polling rule of the fast flag, and the loops a key must be able to stop.
#include <gtest/gtest.h>

#include <cmath>

#include "core/error_code.h"
#include "interpreter/render_harness.h"
#include "render/render_context.h"
#include "script/global_table.h"

namespace quendix {
namespace {

class ActionDetailsTest : public RenderTest {
 protected:
  void SetSetting(int index, const char* value) {
    SystemConfig changed = DefaultTestConfiguration();
    SetFieldText(changed.settings[index], value);
    WriteConfiguration(changed);
  }
  bool Defined(const char* name) const { return FindGlobal(globals, name) >= 0; }
};

// A square part at the global PX (x), 1 unit wide, 10 units in front of the camera.
const PartText kSquare{"SQUARE", "POLYGON PX - 0.5, -0.5, 10 : PX + 0.5, -0.5, 10 : PX + 0.5, 0.5, 10 : PX - 0.5, 0.5, 10"};

TEST_F(ActionDetailsTest, BadSettingIsAConfigurationErrorBeforeAnyLine) {
  SetSetting(kSettingObjectQuality, "10");
  RunOutcome outcome = RunActions("SET NN = 1");
  EXPECT_EQ(outcome.Report(), "Configuration error | Quality 0 to 10");
  EXPECT_FALSE(Defined("NN"));
}

TEST_F(ActionDetailsTest, SettingsLoadIntoTheDrawingState) {
  SystemConfig changed = DefaultTestConfiguration();
  SetFieldText(changed.settings[kSettingObjectColor], "37");
  SetFieldText(changed.settings[kSettingObjectLuster], "2");
  SetFieldText(changed.settings[kSettingObjectQuality], "9.5");
  SetFieldText(changed.settings[kSettingDrawMode], "12");
  SetFieldText(changed.settings[kSettingWireMode], "Y");
  SetFieldText(changed.settings[kSettingFastMode], "y");
  WriteConfiguration(changed);
  RunOutcome outcome = RunActions("");
  EXPECT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(drawing.colour, 37);
  EXPECT_EQ(drawing.luster, 2);
  EXPECT_FLOAT_EQ(drawing.quality, 9.5f);
  EXPECT_EQ(drawing.drawingMode, 12);
  EXPECT_EQ(drawing.wireFlag, 1);
  EXPECT_EQ(drawing.fastFlag, 0);  // only an upper-case "Y" turns a switch on
}

TEST_F(ActionDetailsTest, ColorInsideAForBodyLastsOnlyUntilThePassEnds) {
  RunOutcome outcome = RunActions(
      "QUALITY 0\nCOLOR 5\nSET PX = -2\nFOR I = 1 TO 1\n  COLOR 9\n  COMPILE\nPX = 2\nCOMPILE", {kSquare});
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  const int left = 160 + static_cast<int>(std::floor(-2.0f * view.hs / 10.0f));
  const int right = 160 + static_cast<int>(std::floor(2.0f * view.hs / 10.0f));
  EXPECT_EQ(PixelAt(left, 100), 9);
  EXPECT_EQ(PixelAt(right, 100), 5);
  EXPECT_EQ(drawing.colour, 5);
}

TEST_F(ActionDetailsTest, ElseColorSetsTheColour) {
  RunOutcome outcome = RunActions("COLOR 5\nIF 1 > 2\n  X = 1\nELSE COLOR 7.9");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(drawing.colour, 7);
}

TEST_F(ActionDetailsTest, CallRestoresTheSettingsOfTheCall) {
  RunOutcome outcome = RunActions("COLOR 5\nMODE 3\nCALL TUNE\nEND\nLABEL TUNE\n  COLOR 8\n  MODE 7\n  FAST\n  QUALITY 2");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(drawing.colour, 5);
  EXPECT_EQ(drawing.drawingMode, 3);
  EXPECT_EQ(drawing.fastFlag, 0);
  EXPECT_FLOAT_EQ(drawing.quality, 5.0f);
}

TEST_F(ActionDetailsTest, AFailingPartStopsTheActionDetails) {
  RunOutcome outcome = RunActions("COMPILE\nSET AFTER = 1", {{"BAD", "X = SQRT -1\nSET INPART = 1"}});
  EXPECT_EQ(outcome.code, 23);
  EXPECT_FALSE(Defined("INPART"));
  EXPECT_FALSE(Defined("AFTER"));
}

TEST_F(ActionDetailsTest, AKeyStopsTheActionDetailsAtTheNextLine) {
  TypeKeyWhen([this] { return Defined("NN"); });
  RunOutcome outcome = RunActions("SET NN = 0\nWHILE NN < 1000000\n  NN = NN + 1\nSET AFTER = 1");
  EXPECT_EQ(outcome.Report(), "User interrupt");
  EXPECT_LT(Global("NN"), 1000000.0f);
  EXPECT_FALSE(Defined("AFTER"));
}

TEST_F(ActionDetailsTest, AKeyStopsAPartAfterItsNextStatement) {
  TypeKeyWhen([this] { return Defined("INPART"); });
  RunOutcome outcome = RunActions("SET NN = 0\nCOMPILE\nSET AFTER = 1",
                                  {{"COUNT", "SET INPART = 1\nFOR I = 1 TO 100000\n  NN = NN + 1"}});
  EXPECT_EQ(outcome.Report(), "User interrupt");
  EXPECT_LT(Global("NN"), 100000.0f);
  EXPECT_FALSE(Defined("AFTER"));
}

// The typed key arrives at the first input fetch after INPART is set, and input is fetched at most
// once a millisecond: the part's loop is long enough to outlast that at any speed of the evaluator.
TEST_F(ActionDetailsTest, WithTheFastFlagAPartNoticesAKeyOnlyAtTheNextActionLine) {
  TypeKeyWhen([this] { return Defined("INPART"); });
  RunOutcome outcome = RunActions("SET NN = 0\nFAST\nCOMPILE\nSET AFTER = 1",
                                  {{"COUNT", "SET INPART = 1\nFOR I = 1 TO 200000\n  NN = NN + 1"}});
  EXPECT_EQ(outcome.Report(), "User interrupt");
  EXPECT_EQ(Global("NN"), 200000.0f);
  EXPECT_FALSE(Defined("AFTER"));
}

TEST_F(ActionDetailsTest, WithTheFastFlagAPartStopsAtAMathsError) {
  RunOutcome outcome = RunActions("FAST\nCOMPILE", {{"BAD", "X = 1 / 0\nSET INPART = 1"}});
  EXPECT_EQ(outcome.Report(), "Error in object part BAD | Mathematical error | Divide by zero | Line 1");
  EXPECT_FALSE(Defined("INPART"));
}

// An empty loop body runs no line that could poll; the loop itself polls, so a key still stops it.
TEST_F(ActionDetailsTest, AKeyStopsAnEmptyForWithStepZero) {
  TypeKeyWhen([this] { return Defined("STARTED"); });
  RunOutcome outcome = RunActions("SET STARTED = 1\nFOR A = 1 TO 2 STEP 0\nSET AFTER = 1");
  EXPECT_EQ(outcome.Report(), "User interrupt");
  EXPECT_FALSE(Defined("AFTER"));
}

TEST_F(ActionDetailsTest, AKeyStopsAnEmptyForInAPart) {
  TypeKeyWhen([this] { return Defined("STARTED"); });
  RunOutcome outcome = RunActions("COMPILE", {{"SPIN", "SET STARTED = 1\nFOR A = 1 TO 2 STEP 0\nSET AFTER = 1"}});
  EXPECT_EQ(outcome.Report(), "User interrupt");
  EXPECT_FALSE(Defined("AFTER"));
}

// With the fast flag the tenth FOR of a part does not stop it (no maths error is counted); the
// stack never takes an eleventh frame: the part ends there, and the first report stands.
TEST_F(ActionDetailsTest, FastPartWithElevenNestedForsEndsAtTheFullStack) {
  std::string lines = "SET INPART = 1\n";
  for (int i = 0; i < 11; ++i) {
    lines += std::string(static_cast<std::size_t>(i), ' ') + "FOR " + static_cast<char>('A' + i) + " = 1 TO 2\n";
  }
  lines += std::string(11, ' ') + "SET INNER = 1";
  RunOutcome outcome = RunActions("FAST\nCOMPILE", {{"DEEP", lines}});
  EXPECT_EQ(outcome.Report(), "Error in object part DEEP | Too many nested for loops | Line 12");
  EXPECT_TRUE(Defined("INPART"));
  EXPECT_FALSE(Defined("INNER"));
}

TEST_F(ActionDetailsTest, RandomizeSeedsTheGenerator) {
  RunOutcome outcome = RunActions("SET FIRST = RND\nRANDOMIZE 1\nSET AGAIN = RND\nRANDOMIZE 2\nSET OTHER = RND");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Global("FIRST"), Global("AGAIN"));
  EXPECT_NE(Global("FIRST"), Global("OTHER"));
}

TEST_F(ActionDetailsTest, EveryRunStartsWithAnEmptyActionList) {
  ObjectDocument document = TestDocument({}, "DISPLACE U, V, W\nSET RES = U\nSHIFT X, 5");
  ASSERT_EQ(Run(document).code, -1);
  ASSERT_EQ(Run(document).code, -1);
  EXPECT_EQ(Global("RES"), 0.0f);  // DISPLACE of the second run found no shift of the first
}

// A result beyond the maths library's range, in a part or in the action details, stops the
// render with "Mathematical error" alone; the value it gave was 0.
TEST_F(ActionDetailsTest, RangeErrorsOfTheMathsLibraryStopTheRenderWithCode18) {
  RunOutcome outcome = RunActions("COMPILE", {{"P", "X = HCOS 1000\nPLOT X, 0, 5"}});
  EXPECT_EQ(outcome.code, kErrorMathematical);
  EXPECT_EQ(outcome.Report(), "Mathematical error");
  TearDown();
  SetUp();
  outcome = RunActions("SET BIG = 2^2000");
  EXPECT_EQ(outcome.code, kErrorMathematical);
  EXPECT_EQ(Global("BIG"), 0.0f);
}

}  // namespace
}  // namespace quendix
