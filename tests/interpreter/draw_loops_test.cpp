// Draw loops and solid primitives: mesh drawing counted exactly, adaptive drawing checked by the
// pixels that must be covered, the empty-body rules, and the primitives' edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interpreter/render_harness.h"
#include "platform/machine.h"
#include "render/gap_fill.h"
#include "render/render_context.h"

namespace quendix {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

class DrawLoopsTest : public RenderTest {
 protected:
  // Runs one part placed `distance` in front of the camera with the given settings lines.
  RunOutcome RunPart(const std::string& part, const std::string& settings = "", float distance = 5.0f) {
    const std::string action = "COLOR 40\nLUSTER 1\n" + settings + (settings.empty() ? "" : "\n") +
                               "POSITION 0, 0, " + std::to_string(distance) + "\nCOMPILE";
    ObjectDocument document = TestDocument({{"P", part}}, action);
    return Run(document);
  }
  int Drawn() const {
    int count = 0;
    for (std::uint8_t pixel : TheDisplay().graphics) count += pixel != 0;
    return count;
  }
  bool DrawnAt(int column, int row) const { return PixelAt(column, row) != 0; }
  // A fresh drive, configuration and picture for the next run of the same test.
  void Restart() {
    TearDown();
    SetUp();
  }
};

// The sample of a part 5 units away at (x, y) falls in this column and row.
int ColumnOf(const CameraView& view, float x, float z) { return 160 + static_cast<int>(std::floor(view.hs * x / z)); }
int RowOf(const CameraView& view, float y, float z) { return 100 - static_cast<int>(std::ceil(view.vs * y / z)); }

TEST_F(DrawLoopsTest, MeshCountsOfLinesGridsAndPrimitives) {
  struct Case {
    const char* part;
    const char* settings;
    std::uint64_t segments;
    std::uint64_t triangles;
  };
  const Case cases[] = {
      // 5 points, 4 segments
      {"DRAW U = -1 TO 1\n  X = U\n  Y = U\n  Z = 0", "MODE 4", 4, 0},
      // 11 rows of 11: 100 quadrilaterals of two triangles, 10 + 10 x (10 + 11 + 10) segments
      {"DRAW U = -1 TO 1\n  DRAW V = -1 TO 1\n    X = U\n    Y = V\n    Z = 0", "MODE 10", 320, 200},
      // wire: only the grid lines
      {"DRAW U = -1 TO 1\n  DRAW V = -1 TO 1\n    X = U\n    Y = V\n    Z = 0", "MODE 10\nWIRE", 220, 0},
      // three loops in mode 2: the first layer is a grid of 3 x 3 (16 segments, 8 triangles); in the
      // two after it the first row joins the layer before (7, 4) and the two rows after it join the
      // row and the layer before (3 + 2 x 9 segments, 2 + 2 x 12 triangles each)
      {"DRAW W = 0 TO 1\n  DRAW U = -1 TO 1\n    DRAW V = -1 TO 1\n      X = U\n      Y = V\n      Z = W", "MODE 2",
       16 + 2 * (7 + 2 * 21), 8 + 2 * (4 + 2 * 26)},
      // a disk: the centre ring's 12 segments, then 12 quadrilaterals out to radius 5
      {"DISK X, Y, R, A AT 0, 0 SIZE 0, 5\nZ = 0", "MODE 12", 12 + 37, 24},
      {"DISK X, Y, R, A AT 0, 0 SIZE 3, 5", "MODE 12", 12 + 37, 24},
      {"CYLINDER Z, X, Y, A AT 0, 0, 0 SIZE 2, 1, 1", "MODE 6", 6 + 19, 12},
      // a sphere: 9 rings from pole to pole, 8 bands of 8 quadrilaterals
      {"SPHERE A, B AT 0, 0, 0 SIZE 1", "MODE 8", 8 + 8 * 25, 8 * 16},
      {"SPHERE A, B AT 0, 0, 0 SIZE 0", "MODE 8", 0, 0},
  };
  for (const Case& c : cases) {
    RunOutcome outcome = RunPart(c.part, c.settings, 12.0f);
    EXPECT_EQ(outcome.code, -1) << c.part << ": " << outcome.Report();
    EXPECT_EQ(drawCounts.segments, c.segments) << c.part << " / " << c.settings;
    EXPECT_EQ(drawCounts.triangles, c.triangles) << c.part << " / " << c.settings;
    EXPECT_EQ(drawCounts.samples, 0u) << c.part;
    Restart();
  }
}

TEST_F(DrawLoopsTest, MeshParametersRunTheirExactSteps) {
  // DRAW U = 1 TO 0 runs downward; the last of the 5 values is the end itself.
  RunOutcome outcome = RunPart(
      "SET RUNS = 0\nDRAW U = 1 TO 0\n  RUNS = RUNS + 1\n  IF RUNS = 2\n    SECOND = U\n  LAST = U\n"
      "  X = U\n  Y = 0\n  Z = 0",
      "MODE 4");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Globals({"RUNS", "SECOND", "LAST"}), "RUNS=5 SECOND=0.75 LAST=0");
  // An inner loop restarts with every row: 3 rows of 3 values in mode 2.
  Restart();
  outcome = RunPart("SET RUNS = 0\nDRAW U = 0 TO 1\n  DRAW V = 0 TO 3\n    RUNS = RUNS + 1\n    LAST = U * 10 + V",
                    "MODE 2");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Globals({"RUNS", "LAST"}), "RUNS=9 LAST=13");
}

// A FOR or WHILE whose block ends with the draw body runs whole within each sample, and the
// sample is taken after it: no frame stays behind from one sample to the next.
TEST_F(DrawLoopsTest, LoopsEndingWithTheDrawBodyRunWithinEachSample) {
  RunOutcome outcome = RunPart(
      "SET RUNS = 0\nSET SAMPLES = 0\nDRAW U = 0 TO 1\n  SAMPLES = SAMPLES + 1\n  FOR I = 1 TO 3\n"
      "    RUNS = RUNS + 1\n    X = U\n    Y = I\n    Z = 0",
      "MODE 20");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Globals({"SAMPLES", "RUNS"}), "SAMPLES=21 RUNS=63");
  EXPECT_EQ(drawCounts.segments, 20u) << "one segment between the points of two samples";
  Restart();
  outcome = RunPart(
      "SET RUNS = 0\nDISK X, Y, R, A AT 0, 0 SIZE 0, 1\n  Z = 0\n  K = 0\n  WHILE K < 2\n    K = K + 1\n"
      "    RUNS = RUNS + 1",
      "MODE 12");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Globals({"RUNS"}), "RUNS=" + std::to_string(2 * (13 + 13)));
}

TEST_F(DrawLoopsTest, WireMeshesAreDrawnWithLusterZero) {
  RunOutcome outcome = RunPart("DRAW U = -1 TO 1\n  DRAW V = -1 TO 1\n    X = U\n    Y = V\n    Z = 0", "MODE 4\nWIRE");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  int lit = 0;
  for (int p = 0; p < kRenderPixels; ++p) lit += LusterAt(*buffers, static_cast<std::uint16_t>(p)) != 0;
  EXPECT_GT(Drawn(), 100);
  EXPECT_EQ(lit, 0);
  EXPECT_FALSE(DrawnAt(160 + static_cast<int>(view.hs * 0.25f / 5.0f), 100 - static_cast<int>(view.vs * 0.25f / 5.0f)));
}

TEST_F(DrawLoopsTest, NeighbourScopesFollowTheBodySoTheMeshLiesOnTheSurface) {
  // A tilted plane z = 5 + x: if the previous row were not computed by the same script, the mesh
  // triangles would reach off the plane.
  ObjectDocument document = TestDocument(
      {{"P", "DRAW U = -1 TO 1\n  DRAW V = -1 TO 1\n    X = U\n    Y = V\n    Z = U"}},
      "COLOR 40\nMODE 10\nPOSITION 0, 0, 5\nCOMPILE");
  ASSERT_EQ(Run(document).code, -1);
  int checked = 0;
  for (int p = 0; p < kRenderPixels; ++p) {
    if (TheDisplay().graphics[p] == 0) continue;
    // The ray through the pixel's centre meets z = 5 + x at z = 5 / (1 - (u + 0.5 - 160) / hs).
    const float ray = (static_cast<float>(p % kWidth) + 0.5f - 160.0f) / view.hs;
    const float expected = 5.0f / (1.0f - ray);
    EXPECT_NEAR(buffers->depth[p], expected, 0.02f * expected) << p;
    ++checked;
  }
  EXPECT_GT(checked, 5000);
}

// The pixels of the silhouette of a sphere of radius r at distance d on the axis, from the
// projection scales: the cone of rays at angle asin(r / d) is the ellipse of semi-axes
// hs tan a, vs tan a. A pixel counts as inside when its centre lies inside the ellipse grown
// (or shrunk) by `margin` pixels.
bool InProjectedCircle(const CameraView& view, float r, float d, int column, int row, float margin) {
  const double tangent = r / std::sqrt(static_cast<double>(d) * d - static_cast<double>(r) * r);
  const double a = view.hs * tangent + margin;
  const double b = view.vs * tangent + margin;
  const double sx = column + 0.5 - 160.0;
  const double sy = 100.0 - row - 0.5;
  return (sx / a) * (sx / a) + (sy / b) * (sy / b) <= 1.0;
}

TEST_F(DrawLoopsTest, AdaptiveSphereCoversItsProjectedCircleWithoutHoles) {
  struct Case {
    const char* sphere;
    const char* settings;
  };
  const Case cases[] = {
      {"SPHERE A, B AT 0, 0, 0 SIZE 1", ""},
      {"SPHERE A, B AT 0, 0, 0 SIZE 1", "QUALITY 0"},
      {"SPHERE A, B AT 0, 0, 0 SIZE 1", "QUALITY 7"},
      {"ROTATE X, 0.7\nROTATE Y, 0.4\nSPHERE A, B AT 0, 0, 0 SIZE 1", ""},  // turned: the rings run diagonally
      {"SPHERE A, B AT 0, 0, 0 SIZE -1", ""},  // a negative radius draws the same sphere
      {"RADIAL 3\nSPHERE A, B AT 0, 0, 0 SIZE 1", ""},
      // the same sphere from a DRAW group of longitude and latitude
      {"DRAW B = -1.5707963 TO 1.5707963\n  DRAW A = -3.1415927 TO 3.1415927\n    X = COS B * SIN A\n    Y = SIN B\n"
       "    Z = COS B * COS A",
       ""},
  };
  for (const Case& c : cases) {
    RunOutcome outcome = RunPart(c.sphere, c.settings, 5.0f);
    ASSERT_EQ(outcome.code, -1) << c.sphere << ": " << outcome.Report();
    int missing = 0, outside = 0;
    for (int row = 0; row < kHeight; ++row) {
      for (int column = 0; column < kWidth; ++column) {
        if (InProjectedCircle(view, 1.0f, 5.0f, column, row, -1.0f) && !DrawnAt(column, row)) ++missing;
        if (!InProjectedCircle(view, 1.0f, 5.0f, column, row, 1.0f) && DrawnAt(column, row)) ++outside;
      }
    }
    EXPECT_EQ(missing, 0) << c.sphere << " " << c.settings;
    EXPECT_EQ(outside, 0) << c.sphere << " " << c.settings;
    EXPECT_GT(drawCounts.samples, 0u);
    Restart();
  }
}

TEST_F(DrawLoopsTest, AdaptivePlaneAndDiscFaceOnHaveNoHoles) {
  // The plane -1..1 squared at distance 5, and a disc of radius 1 from DISK with an empty body.
  RunOutcome outcome = RunPart("DRAW U = -1 TO 1\n  DRAW V = -1 TO 1\n    X = U\n    Y = V\n    Z = 0");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  const int left = ColumnOf(view, -1.0f, 5.0f), right = ColumnOf(view, 1.0f, 5.0f);
  const int top = RowOf(view, 1.0f, 5.0f), bottom = RowOf(view, -1.0f, 5.0f);
  int missing = 0;
  for (int row = top + 1; row < bottom; ++row)
    for (int column = left + 1; column < right; ++column) missing += !DrawnAt(column, row);
  EXPECT_EQ(missing, 0);
  EXPECT_FALSE(DrawnAt(left - 2, 100));
  EXPECT_FALSE(DrawnAt(right + 2, 100));

  // Turned about the viewing axis, the rows cross the pixels diagonally: rows and samples a pixel
  // apart leave single pixels open between four samples, which GAPFILL closes.
  for (const char* quality : {"QUALITY 0", "QUALITY 5"}) {
    for (float angle : {0.5236f, 0.7854f}) {
      Restart();
      const std::string part = "ROTATE Z, " + std::to_string(angle) + "\n" +
                               "DRAW U = -1 TO 1\n  DRAW V = -1 TO 1\n    X = U\n    Y = V\n    Z = 0";
      outcome = RunPart(part, quality);
      ASSERT_EQ(outcome.code, -1) << outcome.Report();
      FillGaps(*buffers);
      missing = 0;
      for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
          // The pixel's centre in the plane's own coordinates, turned back.
          const double x = (column + 0.5 - 160.0) * 5.0 / view.hs, y = (100.0 - row - 0.5) * 5.0 / view.vs;
          const double t = std::atan2(x, y) - angle, r = std::hypot(x, y);
          const double inner = 1.0 - 1.5 * 5.0 / view.vs;  // a pixel and a half inside the edges
          if (std::fabs(r * std::sin(t)) < inner && std::fabs(r * std::cos(t)) < inner) missing += !DrawnAt(column, row);
        }
      }
      EXPECT_EQ(missing, 0) << quality << " turned by " << angle;
    }
  }

  for (const char* quality : {"QUALITY 0", ""}) {
    Restart();
    outcome = RunPart("Z = 0\nDISK X, Y, R, A AT 0, 0 SIZE 0, 1", quality);
    ASSERT_EQ(outcome.code, -1) << outcome.Report();
    FillGaps(*buffers);  // the rings cross the pixels at every angle
    missing = 0;
    int outside = 0;
    for (int row = 0; row < kHeight; ++row) {
      for (int column = 0; column < kWidth; ++column) {
        // A disc of radius 1 face on at distance 5: the ellipse of semi-axes hs / 5, vs / 5.
        const double sx = (column + 0.5 - 160.0) / (view.hs / 5.0), sy = (100.0 - row - 0.5) / (view.vs / 5.0);
        const double grow = 1.0 / (view.vs / 5.0);  // one pixel, at the smaller scale
        const double distance = std::sqrt(sx * sx + sy * sy);
        if (distance <= 1.0 - grow && !DrawnAt(column, row)) ++missing;
        if (distance > 1.0 + grow && DrawnAt(column, row)) ++outside;
      }
    }
    EXPECT_EQ(missing, 0) << quality;
    EXPECT_EQ(outside, 0) << quality;
  }
}

TEST_F(DrawLoopsTest, AdaptiveLineIsContiguousAndOnePixelWide) {
  RunOutcome outcome = RunPart("DRAW U = -1 TO 1\n  X = U\n  Y = 0.03\n  Z = 0");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  const int row = RowOf(view, 0.03f, 5.0f);
  const int left = ColumnOf(view, -1.0f, 5.0f), right = ColumnOf(view, 1.0f, 5.0f);
  for (int column = left; column <= right; ++column) EXPECT_TRUE(DrawnAt(column, row)) << column;
  EXPECT_EQ(Drawn(), right - left + 1);
}

// A surface that jumps (an IF in its block) keeps its jump: the retakes stop once a smaller step
// does not bring the gap down, and the loop goes on at its step, to the end of its range.
TEST_F(DrawLoopsTest, AJumpOfTheSurfaceIsKeptAndTheLoopGoesOnPastIt) {
  for (const char* quality : {"QUALITY 0", "QUALITY 5", "QUALITY 9"}) {
    RunOutcome outcome = RunPart("DRAW U = -1 TO 1\n  X = U\n  Y = 0.03\n  Z = 0\n  IF U > 0 LET X = U + 0.2", quality);
    ASSERT_EQ(outcome.code, -1) << outcome.Report();
    const int row = RowOf(view, 0.03f, 5.0f);
    for (int column = ColumnOf(view, -1.0f, 5.0f); column < ColumnOf(view, 0.0f, 5.0f); ++column) {
      EXPECT_TRUE(DrawnAt(column, row)) << quality << ", left of the jump: " << column;
    }
    for (int column = ColumnOf(view, 0.2f, 5.0f) + 1; column < ColumnOf(view, 1.2f, 5.0f); ++column) {
      EXPECT_TRUE(DrawnAt(column, row)) << quality << ", right of the jump: " << column;
    }
    for (int column = ColumnOf(view, 0.0f, 5.0f) + 2; column < ColumnOf(view, 0.2f, 5.0f) - 1; ++column) {
      EXPECT_FALSE(DrawnAt(column, row)) << quality << ", in the jump: " << column;
    }
    EXPECT_LT(drawCounts.samples, 3000u) << quality;
    Restart();
  }
}

TEST_F(DrawLoopsTest, RadialBelowOneActsAsOne) {
  const std::string sphere = "SPHERE A, B AT 0, 0, 0 SIZE 1";
  ASSERT_EQ(RunPart(sphere).code, -1);
  const std::uint64_t plain = drawCounts.samples;
  Restart();
  ASSERT_EQ(RunPart("RADIAL 0.5\n" + sphere).code, -1);
  EXPECT_EQ(drawCounts.samples, plain);
  Restart();
  ASSERT_EQ(RunPart("RADIAL 2\n" + sphere).code, -1);
  EXPECT_GT(drawCounts.samples, plain);
}

TEST_F(DrawLoopsTest, EmptyBodiedSolidsDrawThemselves) {
  // An empty SPHERE body: the loop writes X, Y and Z itself.
  RunOutcome outcome = RunPart("SPHERE A, B AT 0, 0, 0 SIZE 1");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_TRUE(DrawnAt(160, 100));
  // DISK X, Y, R, A with an empty body: a flat disc of radius 5 at the current Z.
  Restart();
  outcome = RunPart("Z = 3\nDISK X, Y, R, A AT 0, 0 SIZE 0, 5", "MODE 12", 20.0f);
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_TRUE(DrawnAt(160, 100));
  EXPECT_NEAR(buffers->depth[100 * kWidth + 160], 23.0f, 1e-3f);
  EXPECT_TRUE(DrawnAt(ColumnOf(view, 4.5f, 23.0f), 100));
  EXPECT_FALSE(DrawnAt(ColumnOf(view, 5.5f, 23.0f), 100));
  // SIZE 3, 5 is a ring: its centre stays empty.
  Restart();
  outcome = RunPart("Z = 3\nDISK X, Y, R, A AT 0, 0 SIZE 3, 5", "MODE 12", 20.0f);
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_FALSE(DrawnAt(160, 100));
  EXPECT_TRUE(DrawnAt(ColumnOf(view, 4.0f, 23.0f), 100));
}

TEST_F(DrawLoopsTest, SphereOfSizeZeroDrawsNothingAndLeavesNoLoopRunning) {
  RunOutcome outcome = RunPart("SET RUNS = 0\nSPHERE A, B AT 0, 0, 0 SIZE 0\n  RUNS = RUNS + 1");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Drawn(), 0);
  EXPECT_EQ(Global("RUNS"), 1.0f);  // the body ran once, as plain lines
  // The loops after it draw as usual.
  Restart();
  outcome = RunPart(
      "SPHERE A, B AT 0, 0, 0 SIZE 0\nZ = 0\nDISK X, Y, R, A AT 0, 0 SIZE 0, 1\nDRAW U = 0 TO 1\n  X = U\n  Y = 0");
  EXPECT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_TRUE(DrawnAt(160, 100));
}

TEST_F(DrawLoopsTest, SphereSetsItsLettersBeforeReadingItsValues) {
  // The first longitude and latitude, a sphere of size 0 too.
  ASSERT_EQ(RunPart("A = 7\nSPHERE A, B AT A, 0, 0 SIZE 0\nSET LON = A\nSET LAT = B").code, -1);
  EXPECT_FLOAT_EQ(Global("LON"), -3.1415927f);
  EXPECT_FLOAT_EQ(Global("LAT"), -1.5707964f);
  Restart();
  ASSERT_EQ(RunPart("A = 7\nSPHERE A, B AT A + 3.1415927, 0, 0 SIZE 0.5").code, -1);
  EXPECT_TRUE(DrawnAt(160, 100));  // centred on x = 0
}

TEST_F(DrawLoopsTest, MixedAndConflictingLoopsAreReported) {
  struct Case {
    const char* part;
    const char* report;
  };
  const Case cases[] = {
      {"DRAW U = 0 TO 1\n  DISK X, Y, R, A AT 0, 0 SIZE 0, 1",
       "Error in object part P | Circular loop mixed with draw loop | Line 2"},
      {"DISK X, Y, R, A AT 0, 0 SIZE 0, 1\n  SPHERE A, B AT 0, 0, 0 SIZE 1",
       "Error in object part P | Circular loops in conflict | Line 2"},
      {"MODE 0\nWIRE\nDRAW U = 0 TO 1", "Error in object part P | Mode zero wire frame | Line 2"},
      // Inside a running loop's body a SPHERE is a second loop whatever its size, rather than
      // taking over the running loop's body end and records.
      {"Y = 0\nZ = 0\nDRAW U = -1 TO 1\n  SPHERE A, B AT 0, 0, 0 SIZE 0\n  X = U",
       "Error in object part P | Circular loop mixed with draw loop | Line 4"},
      {"Z = 0\nDISK X, Y, R, A AT 0, 0 SIZE 0, 1\n  SPHERE A, B AT 0, 0, 0 SIZE 0",
       "Error in object part P | Circular loops in conflict | Line 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunPart(c.part).Report(), c.report) << c.part;
    Restart();
  }
}

TEST_F(DrawLoopsTest, LoopsThatCannotMoveEnd) {
  // Every sample at the eye: its distance, the next step, is 0. The loops end instead of sampling
  // the same point for ever, even with empty bodies that poll nothing.
  const char* parts[] = {
      "X = 0\nY = 0\nZ = 0\nDRAW U = 0 TO 1",
      "X = 0\nY = 0\nZ = 0\nDRAW U = 0 TO 1\n  DRAW V = 0 TO 1",
      "DISK X, Y, R, A AT 0, 0 SIZE 0, 0",
      "SPHERE A, B AT 0, 0, 0 SIZE 1E-30",
  };
  for (const char* part : parts) {
    ObjectDocument document = TestDocument({{"P", part}}, "COLOR 40\nCOMPILE");
    EXPECT_EQ(Run(document).code, -1) << part;
    Restart();
  }
}

TEST_F(DrawLoopsTest, EmptyCircularBodyPollsBeforeEverySampleAndAnEmptyDrawLoopOnlyAfterItsEnd) {
  // The key arrives once the first samples are down.
  TypeKeyWhen([] { return TheDisplay().graphics[100 * kWidth + 160] != 0; });
  RunOutcome outcome = RunPart("Z = 0\nDISK X, Y, R, A AT 0, 0 SIZE 0, 1");
  EXPECT_EQ(outcome.report, std::vector<std::string>{"User interrupt"});
  const int interrupted = Drawn();
  Restart();
  ASSERT_EQ(RunPart("Z = 0\nDISK X, Y, R, A AT 0, 0 SIZE 0, 1").code, -1);
  EXPECT_LT(interrupted, Drawn());
  const int disc = Drawn();
  // An empty DRAW loop takes all its samples before the key is seen.
  Restart();
  const std::string line = "Y = 0\nZ = 0\nDRAW X = -1 TO 1";
  ASSERT_EQ(RunPart(line).code, -1);
  const int whole = Drawn();
  Restart();
  TypeKeyWhen([] { return TheDisplay().graphics[100 * kWidth + 160] != 0; });
  outcome = RunPart(line + "\nWHILE 1 = 1");  // waits for the key, wherever it is seen
  EXPECT_EQ(outcome.report, std::vector<std::string>{"User interrupt"});
  EXPECT_EQ(Drawn(), whole);
  EXPECT_GT(disc, whole);
}

TEST_F(DrawLoopsTest, PolygonsAndPlots) {
  // Two vertices: one segment.
  RunOutcome outcome = RunPart("POLYGON -1, 0.02, 0 : 1, 0.02, 0", "QUALITY 0");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  const int row = RowOf(view, 0.02f, 5.0f);
  const int left = ColumnOf(view, -1.0f, 5.0f), right = ColumnOf(view, 1.0f, 5.0f);
  for (int column = left + 1; column < right; ++column) EXPECT_TRUE(DrawnAt(column, row)) << column;
  EXPECT_LE(Drawn(), right - left + 2);
  // Four vertices: the square filled by two triangles, with its four edges.
  Restart();
  outcome = RunPart("POLYGON -1, -1, 0 : 1, -1, 0 : 1, 1, 0 : -1, 1, 0", "QUALITY 0");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  const int top = RowOf(view, 1.0f, 5.0f), bottom = RowOf(view, -1.0f, 5.0f);
  int missing = 0;
  for (int y = top + 1; y < bottom; ++y)
    for (int x = left + 1; x < right; ++x) missing += !DrawnAt(x, y);
  EXPECT_EQ(missing, 0);
  // PLOT: one pixel in front of the eye, nothing behind it.
  Restart();
  outcome = RunPart("PLOT 0, 0, 0\nPLOT 0, 0, -4.5\nPLOT 0, 0, -6");
  ASSERT_EQ(outcome.code, -1) << outcome.Report();
  EXPECT_EQ(Drawn(), 1);
  EXPECT_TRUE(DrawnAt(160, 100));
}

}  // namespace
}  // namespace quendix
