// The camera details: the clears before the first line, the lens and its scales, SCREEN, the
// camera list, IF/ELSE and the errors with their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interpreter/camera_details.h"
#include "interpreter/render_harness.h"
#include "platform/machine.h"
#include "render/depth_buffer.h"
#include "script/global_table.h"

namespace quendix {
namespace {

// Runs short scripts as the camera details of a test document and checks what they leave behind:
// the scales of the view, the picture, the depth and luster buffers, and the globals. Most tests
// go through the harness's Run, so camera details come first and action details follow; the test
// of the clears calls RunCameraDetails directly. Two parameterised suites hold the lens scales and
// the error reports as tables. An outcome code of -1 means the render ended without an error, so
// it is checked before the picture or the view is.
class CameraDetailsTest : public RenderTest {
 protected:
  // The document has no object parts and, unless a test passes some, no action details, so what
  // shows on the picture comes from the camera statements alone.
  RunOutcome RunCamera(std::string_view camera, std::string_view action = "") {
    ObjectDocument document = TestDocument({}, action, camera);
    return Run(document);
  }
};

// The expected scales follow from the focus angle: hs is 160 / tan(focus / 2) and vs is hs times
// the aspect ratio, which is 0.8 unless ASPECT sets it.
struct LensCase {
  const char* name;
  const char* camera;
  double hs;
  double vs;
};

// GoogleTest prints the parameter through this operator, so a failure shows the case name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const LensCase& lens) { return out << lens.name; }

class CameraLensTest : public CameraDetailsTest, public ::testing::WithParamInterface<LensCase> {};

TEST_P(CameraLensTest, ScalesFollowTheLens) {
  RunOutcome outcome = RunCamera(GetParam().camera);
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  // The tolerance is a thousandth of the expected value because the scales run from about 517 for
  // the default lens down to about 0.14 at 179.9 degrees; one fixed tolerance would be too loose
  // for the small one or too strict for the large.
  EXPECT_NEAR(view.hs, GetParam().hs, 1e-3 * GetParam().hs);
  EXPECT_NEAR(view.vs, GetParam().vs, 1e-3 * GetParam().vs);
}

INSTANTIATE_TEST_SUITE_P(Lenses, CameraLensTest,
                         ::testing::Values(LensCase{"Default", "", 160.0 / std::tan(0.3), 0.8 * 160.0 / std::tan(0.3)},
                                           LensCase{"Focus90", "FOCUS 90\xF8", 160.0, 128.0},
                                           LensCase{"Aspect1", "FOCUS 90\xF8\nASPECT 1", 160.0, 160.0},
                                           LensCase{"Focus179Point9", "FOCUS 179.9\xF8",
                                                    160.0 / std::tan(89.95 * M_PI / 180.0),
                                                    0.8 * 160.0 / std::tan(89.95 * M_PI / 180.0)},
                                           LensCase{"IfLetSetsTheFocus", "F = 0.5\nIF F > 0 LET F = 1\nFOCUS F",
                                                    160.0 / std::tan(0.5), 0.8 * 160.0 / std::tan(0.5)}),
                         [](const auto& lens) { return std::string(lens.param.name); });

struct CameraErrorCase {
  const char* name;
  const char* camera;
  const char* report;
};

std::ostream& operator<<(std::ostream& out, const CameraErrorCase& error) { return out << error.name; }

class CameraErrorTest : public CameraDetailsTest, public ::testing::WithParamInterface<CameraErrorCase> {};

// The action details would create the global RAN, so its absence, a negative index, shows that an
// error in the camera details ends the render before them.
TEST_P(CameraErrorTest, IsReportedWithItsLine) {
  EXPECT_EQ(RunCamera(GetParam().camera, "SET RAN = 1").Report(), GetParam().report);
  EXPECT_LT(FindGlobal(globals, "RAN"), 0);  // the action details do not start
}

// Both ends of the focus range are refused: 0 and 180 fail here while 179.9 passes in the lens
// table. The second and fifth cases fail on their second statement, which shows that the line is
// counted from 1 and is not simply the first. Nine positions fit the list, so the tenth is the one
// reported.
INSTANTIATE_TEST_SUITE_P(
    Errors, CameraErrorTest,
    ::testing::Values(CameraErrorCase{"Focus180", "FOCUS 180\xF8", "Error in camera details | Focus 0 to 180\xF8 | Line 1"},
                      CameraErrorCase{"Focus0", "X = 1\nFOCUS 0", "Error in camera details | Focus 0 to 180\xF8 | Line 2"},
                      CameraErrorCase{"Aspect0", "ASPECT 0", "Error in camera details | Aspect ratio minimum 0 | Line 1"},
                      CameraErrorCase{"AspectNegative", "ASPECT -1", "Error in camera details | Aspect ratio minimum 0 | Line 1"},
                      CameraErrorCase{"MathError", "X = 4\nX = SQRT -X",
                                      "Error in camera details | Mathematical error | Square root negative | Line 2"},
                      CameraErrorCase{"ListOverflow", "POSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\n"
                                      "POSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\nPOSITION 1, 2, 3\n"
                                      "POSITION 1, 2, 3\nPOSITION 1, 2, 3",
                                      "Error in camera details | Position list overflow | Line 10"}),
    [](const auto& error) { return std::string(error.param.name); });

TEST_F(CameraDetailsTest, ClearsThePictureAndTheBuffersFirst) {
  // Whatever the picture and the buffers held before, and a camera list of an earlier render.
  TheDisplay().graphics.fill(9);
  buffers->depth.fill(3.0f);
  buffers->luster.fill(0xFF);
  view.camera.count = 7;
  // With no lines to run, whatever changes below is done before the first statement.
  std::vector<TokenLine> none;
  RunCameraDetails(view, none, *config, *buffers, globals);
  EXPECT_TRUE(std::all_of(TheDisplay().graphics.begin(), TheDisplay().graphics.end(), [](auto p) { return p == 0; }));
  EXPECT_TRUE(std::all_of(buffers->depth.begin(), buffers->depth.end(), [](float d) { return d == kFarDepth; }));
  EXPECT_TRUE(std::all_of(buffers->luster.begin(), buffers->luster.end(), [](auto l) { return l == 0; }));
  EXPECT_EQ(view.camera.count, 0);
}

TEST_F(CameraDetailsTest, ScreenFillsWithTheTruncatedColourAndTheLastOneWins) {
  ASSERT_EQ(RunCamera("SCREEN 3.7").code, -1);
  EXPECT_TRUE(std::all_of(TheDisplay().graphics.begin(), TheDisplay().graphics.end(), [](auto p) { return p == 3; }));
  // The colour keeps its low eight bits, 263 - 256 = 7, and 7 rather than 3 shows that the later
  // SCREEN repainted the whole picture.
  ASSERT_EQ(RunCamera("SCREEN 3\nSCREEN 263").code, -1);
  EXPECT_TRUE(std::all_of(TheDisplay().graphics.begin(), TheDisplay().graphics.end(), [](auto p) { return p == 7; }));
}

TEST_F(CameraDetailsTest, ActionDetailsPaintOverTheScreenColour) {
  ASSERT_EQ(RunCamera("SCREEN 3", "QUALITY 0\nCOLOR 12\nCOMPILE").code, -1);  // no parts: nothing drawn
  ObjectDocument document = TestDocument({{"DOT", "PLOT 0, 0, 10"}}, "COLOR 12\nCOMPILE", "SCREEN 3");
  ASSERT_EQ(Run(document).code, -1);
  // The point lies straight ahead of the camera, so it lands in the centre, while the corner pixel
  // keeps the SCREEN colour.
  EXPECT_EQ(PixelAt(160, 100), 12);
  EXPECT_EQ(PixelAt(0, 0), 3);
}

TEST_F(CameraDetailsTest, CameraStatementsMoveTheCameraNotTheScene) {
  // The camera steps back 10 units: a point at the origin is seen at depth 10, at the centre.
  ObjectDocument document = TestDocument({{"DOT", "PLOT 0, 0, 0"}}, "COLOR 12\nCOMPILE", "SHIFT Z, -10");
  ASSERT_EQ(Run(document).code, -1);
  EXPECT_EQ(PixelAt(160, 100), 12);
  // Moving the camera to z = -10 leaves the origin 0 - (-10) = 10 in front of it. Had the scene
  // been shifted instead, the point would lie behind the camera.
  EXPECT_FLOAT_EQ(buffers->depth[100 * 320 + 160], 10.0f);
}

TEST_F(CameraDetailsTest, IfFollowedByAnotherStatementOnlyTestsItsCondition) {
  ASSERT_EQ(RunCamera("IF 1 = 1 SCREEN 5\nELSE\n  SCREEN 6").code, -1);
  // Zero rules out both colours: SCREEN 5 on the IF line is not run, and the ELSE block is skipped
  // because the condition held.
  EXPECT_EQ(PixelAt(0, 0), 0);
  ASSERT_EQ(RunCamera("IF 1 = 2\n  SCREEN 5\nELSE\n  SCREEN 6").code, -1);
  EXPECT_EQ(PixelAt(0, 0), 6);
}

TEST_F(CameraDetailsTest, DisplaceReportsTheCameraPositionAndGlobalsReachTheActions) {
  // A, B and C belong to the camera details, so SET copies two of them into globals for the action
  // details to read. The turn about Y changes the direction but not the position, which leaves A =
  // 1 and C = 3.
  ASSERT_EQ(RunCamera("POSITION 1, 2, 3\nROTATE Y, 1\nDISPLACE A, B, C\nSET CX = A\nSET CZ = C",
                      "SET SEEN = CX + CZ").code,
            -1);
  EXPECT_NEAR(Global("SEEN"), 4.0f, 1e-5f);
}

}  // namespace
}  // namespace quendix
