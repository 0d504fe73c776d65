// The rule that lets frames be rendered apart: documents whose frames carry something to the next
// (and what the compile says about it) beside documents whose frames carry nothing, over every
// section a frame runs, including the parts of the object files.
#include "compile/frame_independence.h"

#include <gtest/gtest.h>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "compile/animation_harness.h"
#include "script/glyph_file.h"

namespace quendix {
namespace {

struct IndependenceCase {
  const char* name;
  const char* camera;
  const char* action;  // the action details of the object BALL
  const char* part;    // the lines of BALL.WBJ's part SHAPE
  const char* light;
  const char* reason;  // "" for frames that are independent
};

constexpr const char* kShape = "COLOR 40\nPLOT 0, 0, 10";

const IndependenceCase kCases[] = {
    {"time count and data reads only", "FOCUS 60\xF8 + TIME", "SHIFT X, COUNT\nREAD \"TABLE\" FLOAT A[3]\nCOMPILE", kShape,
     "LIGHT 10 * TIME, 5, -5", ""},
    {"globals read but not written", "FOCUS 60\xF8", "SHIFT X, SPEED\nCOMPILE", kShape, "", ""},
    {"set in the camera", "FOCUS 60\xF8\nSET SPEED = 1", "COMPILE", kShape, "",
     "camera details line 2 writes the global variable SPEED"},
    {"assigned in the light", "", "COMPILE", kShape, "AMBIENCE 0.5\nGLOW = GLOW + 1",
     "light details line 2 writes the global variable GLOW"},
    {"assigned in an object's actions", "", "COMPILE\nheight = 3", kShape, "",
     "object BALL line 2 writes the global variable HEIGHT"},
    {"set in an object file's part", "", "COMPILE", "SET TURN = 0\nPLOT 0, 0, 10", "",
     "object part SHAPE of BALL.WBJ line 1 writes the global variable TURN"},
    {"random numbers", "", "SHIFT X, RND\nCOMPILE", kShape, "", "object BALL line 1 draws random numbers (RND)"},
    {"random numbers in a part", "", "COMPILE", "COLOR 40 + 5 * RND\nPLOT 0, 0, 10", "",
     "object part SHAPE of BALL.WBJ line 1 draws random numbers (RND)"},
    {"seeded random numbers", "RANDOMIZE 7", "COMPILE", kShape, "",
     "camera details line 1 sets the random numbers (RANDOMIZE)"},
    {"a data file written", "", "FLOAT A[2]\nWRITE \"OUT\" FLOAT A\nCOMPILE", kShape, "",
     "object BALL line 2 writes a data file (WRITE)"},
    {"a stop at diagnose", "", "COMPILE", "PLOT 0, 0, 10\nDIAGNOSE \"HERE\"", "",
     "object part SHAPE of BALL.WBJ line 2 waits at DIAGNOSE"},
    {"the first of several reasons", "SET A1 = 1", "SHIFT X, RND\nCOMPILE", kShape, "",
     "camera details line 1 writes the global variable A1"},
    {"a pixel read back", "", "COMPILE", "PLOT 0, 0, 10\nP = PIXEL 160, 100", "", ""},
    {"a depth read back", "", "COMPILE", "PLOT 0, 0, 10\nZBUFFER 160, 100 TO U, V, W", "", ""},
    {"a pixel drawn is no read", "", "COMPILE", "PIXEL 10, 10", "", ""},
};

class FrameIndependenceTest : public RenderTest {};

TEST_F(FrameIndependenceTest, EachSectionAndObjectFileIsChecked) {
  for (const IndependenceCase& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteObjectFile(*config, "BALL", {{"SHAPE", c.part}});
    const AnimationDocument document = TestAnimation("RUN", {{"BALL", c.action}}, c.camera, c.light, {});
    GoToWorkDirectory(config->folders);
    const FrameIndependence found = CheckFrameIndependence(document, *config);
    EXPECT_EQ(found.independent, c.reason[0] == '\0');
    EXPECT_EQ(found.reason, c.reason);
    EXPECT_EQ(PendingErrorCode(), -1);
  }
}

TEST_F(FrameIndependenceTest, TheDocumentIsLeftAsItWas) {
  WriteObjectFile(*config, "BALL", {{"SHAPE", kShape}});
  const AnimationDocument document = TestAnimation("RUN", {{"BALL", "x = 1\nCOMPILE"}}, "set speed = 1", "", {});
  GoToWorkDirectory(config->folders);
  const AnimationDocument before = document;
  EXPECT_FALSE(CheckFrameIndependence(document, *config).independent);
  EXPECT_EQ(document.parts[0].lines, before.parts[0].lines);  // the tokenizer upper-cases a copy
  EXPECT_EQ(document.cameraLines, before.cameraLines);
}

// Objects after the end marker are never run; an object file that cannot be read cannot be
// vouched for.
TEST_F(FrameIndependenceTest, TheObjectListEndsAtItsMarker) {
  WriteObjectFile(*config, "BALL", {{"SHAPE", kShape}});
  const std::string marker(3, '\xC4');
  GoToWorkDirectory(config->folders);
  const AnimationDocument ended =
      TestAnimation("RUN", {{"BALL", "COMPILE"}, {marker, ""}, {"GONE", "SET X1 = RND"}}, "", "", {});
  EXPECT_TRUE(CheckFrameIndependence(ended, *config).independent);
  const AnimationDocument missing = TestAnimation("RUN", {{"BALL", "COMPILE"}, {"GONE", "COMPILE"}}, "", "", {});
  const FrameIndependence found = CheckFrameIndependence(missing, *config);
  EXPECT_FALSE(found.independent);
  EXPECT_EQ(found.reason, "GONE.WBJ cannot be read");
}

// A glyph script is an expression like any other: one that draws random numbers goes on with the
// sequence of the frame before wherever PRINT tests a point, and nowhere else.
TEST_F(FrameIndependenceTest, GlyphScriptsCountWherePrintRunsThem) {
  const struct {
    const char* name;
    const char* glyphs;
    const char* part;
    const char* reason;
  } cases[] = {
      {"a random glyph printed", "A 0.5,0.5\xAE" "0.2+0.3*RND\nB 0.5,0.5\xAE" "0.4\n",
       "TEXT U, V AT 0, 0 SIZE 1, 1\nPRINT \"AB\"\n  PLOT 0, 0, 10",
       "the glyph of A in QUENDIX.FNF draws random numbers (RND)"},
      {"the first random glyph named", "A 0.5,0.5\xAE" "0.4\nB 0.5,0.5\xAE" "RND\n",
       "TEXT U, V AT 0, 0 SIZE 1, 1\nPRINT \"A\"\n  PLOT 0, 0, 10",
       "the glyph of B in QUENDIX.FNF draws random numbers (RND)"},
      {"a random glyph never printed", "A 0.5,0.5\xAE" "RND\n", "TEXT U, V AT 0, 0 SIZE 1, 1\nPLOT 0, 0, 10", ""},
      {"glyphs without random numbers", "A 0.5,0.5\xAE" "0.4 + TIME\n", "TEXT U, V AT 0, 0 SIZE 1, 1\nPRINT \"A\"",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGlyphText(*config, c.glyphs);
    WriteObjectFile(*config, "BALL", {{"SHAPE", c.part}});
    const AnimationDocument document = TestAnimation("RUN", {{"BALL", "COMPILE"}}, "", "", {});
    GoToWorkDirectory(config->folders);
    const FrameIndependence found = CheckFrameIndependence(document, *config);
    EXPECT_EQ(found.independent, c.reason[0] == '\0');
    EXPECT_EQ(found.reason, c.reason);
  }
}

}  // namespace
}  // namespace quendix
