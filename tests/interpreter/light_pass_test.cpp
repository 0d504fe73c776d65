// RunLightDetails: statements, letters and globals, conditions, the range and maths errors,
// and when the keyboard stops the pass.
#include "interpreter/light_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/error_channel.h"
#include "core/error_report_text.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

constexpr int kCentre = 100 * 320 + 160;
constexpr int kColourZero = 10;    // luster 1, colour 0
constexpr int kUnlit = 11;         // colour 0x25, luster 0

// Tokenized light details; the texts stay put while the tokens point into them.
struct Details {
  std::vector<std::string> texts;
  std::vector<TokenLine> lines;
  explicit Details(std::vector<std::string> source) : texts(std::move(source)) {
    lines.reserve(texts.size());
    for (std::string& text : texts) lines.push_back(*TokenizeLine(text.data()));
  }
};

class LightPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
    ClearRenderBuffers(*buffers);
    buffers->picture = picture.data();
    view.hs = static_cast<float>(160.0 / std::tan(0.3));
    view.vs = 0.8f * view.hs;
    // A plane at depth 20 across the screen, colour 0x25, matte.
    picture.fill(0x25);
    buffers->depth.fill(20.0f);
    for (int p = 0; p < kRenderPixels; ++p) SetLusterAt(*buffers, static_cast<std::uint16_t>(p), 1);
    picture[kColourZero] = 0;
    SetLusterAt(*buffers, kUnlit, 0);
  }
  void TearDown() override {
    ShutdownFrontend();
    ResetConsole();
  }
  bool Run(Details& details) { return RunLightDetails(details.lines, view, *buffers, config, &globals, fast); }

  std::unique_ptr<RenderBuffers> buffers;
  std::array<std::uint8_t, kRenderPixels> picture{};
  CameraView view;
  SystemConfig config;
  bool fast = false;  // the fast flag of the drawing state
  GlobalTable globals;
};

TEST_F(LightPassTest, StatementsAndTheirShades) {
  struct Case {
    std::vector<std::string> lines;
    int centre;  // the colour at the screen centre afterwards
  };
  const std::vector<Case> cases = {
      {{"AMBIENCE 1"}, 0x25},
      {{"AMBIENCE 0.5"}, 0x23},
      {{"AMBIENCE 2"}, 0x2F},
      {{"AMBIENCE 0.25", "AMBIENCE 0.25"}, 0x23},
      {{}, 0x20},                                    // no light at all: the darkest shade
      {{"LIGHT CAMERA"}, 0x25},                      // square to the ray: 1
      {{"LIGHT 0, 0, 40"}, 0x20},                    // behind the surface
      {{"RADIAL 10", "LIGHT CAMERA"}, 0x22},         // a quarter: 1.25 rounds up to 2
      {{"LIGHT CAMERA", "RADIAL 10"}, 0x25},         // RADIAL applies to the lights after it
      {{"INTENSITY 2", "LIGHT CAMERA"}, 0x2F},
      {{"INTENSITY 0", "LIGHT CAMERA", "AMBIENCE 0.5"}, 0x23},
      {{"SPECULAR 2", "LIGHT CAMERA"}, 0x25},        // matte pixels have no highlight
      {{"A = 0.5", "AMBIENCE A"}, 0x23},
      {{"SET LEVEL = 0.5", "AMBIENCE LEVEL"}, 0x23},
      {{"IF 1 = 2", " AMBIENCE 2", "ELSE", " AMBIENCE 0.5"}, 0x23},
      {{"IF 1 = 1", " AMBIENCE 2", "ELSE", " AMBIENCE 0.5"}, 0x2F},
      {{"IF 1 = 2", " AMBIENCE 2", "ELSE IF 1 = 1", " AMBIENCE 0.5"}, 0x23},
      {{"IF 1 = 1 LET A = 2", "AMBIENCE A"}, 0x2F},
      {{"IF 1 = 2 LET A = 2", "AMBIENCE A"}, 0x20},
      {{"FOCUS 1", "SCREEN 3", "AMBIENCE 1"}, 0x25},  // other statements are skipped
  };
  for (const Case& c : cases) {
    SetUp();
    Details details(c.lines);
    EXPECT_TRUE(Run(details)) << c.lines.size();
    EXPECT_EQ(picture[kCentre], c.centre) << (c.lines.empty() ? "" : c.lines[0]) << " / " << c.lines.size();
    EXPECT_EQ(picture[kColourZero], 0);       // colour 0 is never lit
    EXPECT_EQ(picture[kUnlit], 0x25);         // nor is luster 0
    EXPECT_EQ(PendingErrorCode(), -1);
  }
}

TEST_F(LightPassTest, GlossyPixelsAddTheHighlight) {
  SetLusterAt(*buffers, kCentre, 2);
  Details details({"LIGHT CAMERA"});
  ASSERT_TRUE(Run(details));
  EXPECT_EQ(picture[kCentre], 0x2F);
  EXPECT_EQ(picture[kCentre + 1], 0x25);
}

TEST_F(LightPassTest, LightPositionsAreCarriedThroughTheCameraList) {
  // The camera stands 10 units back: a light at the world's z = -10 sits at the eye, 20 units
  // from the plane, and RADIAL 10 gives it a quarter.
  view.camera.kind[0] = kShiftZ;
  view.camera.value[0] = -10.0f;
  view.camera.count = 1;
  Details details({"RADIAL 10", "LIGHT 0, 0, -10"});
  ASSERT_TRUE(Run(details));
  EXPECT_EQ(picture[kCentre], 0x22);
}

// Light statements of constant numbers are made once for the pass; the picture is the one of
// statements whose numbers are evaluated at every pixel, under a camera that is moved and turned.
TEST_F(LightPassTest, StatementsOfConstantNumbersLightAsEvaluatedOnes) {
  AppendShift(view.camera, 2, -6.0f);
  AppendRotation(view.camera, 1, 0.3f);
  AppendRotation(view.camera, 0, -0.2f);
  for (int p = 0; p < kRenderPixels; ++p) {
    const int u = p % 320 - 160, v = p / 320 - 100;
    buffers->depth[p] = 20.0f + 0.002f * static_cast<float>(u * u + v * v);  // a bowl, for slopes everywhere
    SetLusterAt(*buffers, static_cast<std::uint16_t>(p), 1 + p % 3);
  }
  const auto light = [&](std::vector<std::string> lines) {
    picture.fill(0x25);
    Details details(std::move(lines));
    EXPECT_TRUE(Run(details));
    return picture;
  };
  const auto evaluated = light({"X = -60", "Z = 0 - 80", "LIGHT 100 + A, 100, -100 + A", "SPECULAR 2 + A",
                                 "INTENSITY 0.8 + A", "RADIAL 90 + A", "AMBIENCE 0.1 + A", "LIGHT X, 40, Z"});
  const auto fixed = light({"LIGHT 100, 100, -100", "SPECULAR 2", "INTENSITY 0.8", "RADIAL 90", "AMBIENCE 0.1",
                            "LIGHT -60, 40, -80"});
  EXPECT_TRUE(fixed == evaluated);
  EXPECT_NE(std::count(fixed.begin(), fixed.end(), 0x25), kRenderPixels);  // the lights shade
}

TEST_F(LightPassTest, LettersAndGlobalsLiveOnFromPixelToPixel) {
  Details details({"A = A + 1", "IF A = 1", " AMBIENCE 2", "SET LIT = 0", "LIT = LIT + 1"});
  ASSERT_TRUE(Run(details));
  EXPECT_EQ(picture[0], 0x2F);  // the first lit pixel alone
  EXPECT_EQ(picture[1], 0x20);
  EXPECT_EQ(globals.globalCount, 1);
  EXPECT_EQ(globals.values[0], static_cast<float>(kRenderPixels - 2));  // every lit pixel counted
}

TEST_F(LightPassTest, RangeAndMathsErrorsStopThePassAtOnce) {
  struct Case {
    const char* line;
    int code;
    const char* detail;
  };
  const Case cases[] = {
      {"INTENSITY -1", kErrorScript, "Intensity minimum 0"}, {"AMBIENCE -0.5", kErrorScript, "Ambience minimum 0"},
      {"SPECULAR -2", kErrorScript, "Specular minimum 0"},   {"RADIAL -1", kErrorScript, "Radial minimum 0"},
      {"AMBIENCE 1 / 0", kErrorScriptMath, "Divide by zero"},
      {"LIGHT 0, SQRT -1, 0", kErrorScriptMath, "Square root negative"},
      {"AMBIENCE HCOS 1000", kErrorMathematical, ""},  // the library's range error, at its pixel
  };
  for (const Case& c : cases) {
    SetUp();
    Details details({"AMBIENCE 2", c.line, "AMBIENCE 2"});
    EXPECT_FALSE(Run(details)) << c.line;
    EXPECT_EQ(PendingErrorCode(), c.code) << c.line;
    EXPECT_EQ(config.errors.context, "Error in light details");
    EXPECT_EQ(config.errors.detail, c.detail) << c.line;
    EXPECT_EQ(config.errors.line, 1) << c.line;
    EXPECT_EQ(picture[0], 0x25) << c.line;  // the first lit pixel was not shaded
    EXPECT_EQ(ErrorReportTexts(config, kErrorScript).back(), "Line 2");
  }
}

TEST_F(LightPassTest, KeyWaitingBeforeThePassLightsNothing) {
  EnqueueCharacter('x');
  Details details({"AMBIENCE 2"});
  EXPECT_FALSE(Run(details));
  EXPECT_EQ(picture[kCentre], 0x25);
  EXPECT_TRUE(KeyWaiting());
}

TEST_F(LightPassTest, KeyDuringThePassStopsItUnlessFast) {
  for (int flag : {0, 1}) {
    SetUp();
    fast = flag == 1;
    // The key arrives with the second look at the keyboard, at least a millisecond after the first.
    int pumps = 0;
    ActivateFrontend(FrontendHooks{"key later", [&pumps] {
                                     if (++pumps == 2) EnqueueCharacter('x');
                                   }});
    // The pass that must be stopped has lights enough to outlast the millisecond between two
    // looks many times over, even on every thread of a busy machine; the pass that runs whole
    // has one.
    std::vector<std::string> lines(flag == 1 ? 1 : 30, "LIGHT 0, 0, -100");
    lines.push_back("AMBIENCE 2");
    Details details(lines);
    EXPECT_EQ(Run(details), fast) << flag;
    EXPECT_EQ(picture[kRenderPixels - 1] == 0x2F, fast) << flag;
  }
}

}  // namespace
}  // namespace quendix
