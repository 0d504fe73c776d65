// The lighting pass on several threads against the pass in order: light details of both kinds
// (pixels independent or not), with and without errors, by the compiled forms and by the
// reduction; and a key during a pass on several threads.
#include "interpreter/light_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/error_channel.h"
#include "interpreter/execute_state.h"
#include "interpreter/light_independence.h"
#include "harness/screen_harness.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// Tokenized light details; the texts stay put while the tokens point into them.
struct Details {
  std::vector<std::string> texts;
  std::vector<TokenLine> lines;
  explicit Details(const std::string& source) {
    for (std::size_t start = 0, end; start <= source.size(); start = end + 1) {
      end = source.find('\n', start);
      if (end == std::string::npos) end = source.size();
      texts.push_back(source.substr(start, end - start));
    }
    lines.reserve(texts.size());
    for (std::string& text : texts) lines.push_back(*TokenizeLine(text.data()));
  }
};

// What one pass leaves: the picture, its answer, the pending code with the error fields, the globals.
struct PassRecord {
  std::array<std::uint8_t, kRenderPixels> picture{};
  bool complete = false;
  int code = -1;
  std::string detail;
  int line = 0;
  std::array<float, 3> globals{};
  std::vector<std::string> texts;

  bool operator==(const PassRecord&) const = default;
};

// A slanted surface over the whole screen in bands of colour groups and shades, matte, glossy and
// unlit in turn, a few pixels of colour 0.
class ParallelLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ResetScriptState();
    ResetExecuteState();
    TheExecuteState().parallelLitPixels = 0;
    view.hs = static_cast<float>(160.0 / std::tan(0.3));
    view.vs = 0.8f * view.hs;
  }
  void TearDown() override {
    ShutdownFrontend();
    ResetConsole();
    ResetExecuteState();
    ResetScriptState();
  }

  // The pass over a fresh picture with the settings given.
  PassRecord Light(const std::string& source, bool compiled, int workers) {
    TheScriptState().evaluation.compiledExpressions = compiled;
    TheExecuteState().sharedLightFormulas = compiled;  // the reduction with the formulas whole
    TheExecuteState().lightWorkers = workers;
    std::unique_ptr<RenderBuffers> buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
    ClearRenderBuffers(*buffers);
    PassRecord record;
    buffers->picture = record.picture.data();
    for (int p = 0; p < kRenderPixels; ++p) {
      const int u = p % 320, v = p / 320;
      record.picture[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(16 * (1 + v / 40) + u % 16);
      buffers->depth[static_cast<std::size_t>(p)] = 20.0f + 0.01f * static_cast<float>(u) + 0.02f * static_cast<float>(v);
      SetLusterAt(*buffers, static_cast<std::uint16_t>(p), (u / 7 + v / 5) % 3);
    }
    for (int p = 0; p < kRenderPixels; p += 997) record.picture[static_cast<std::size_t>(p)] = 0;
    GlobalTable globals;
    SetFieldText(globals.names[0], "BRIGHT");
    globals.values[0] = 0.75f;
    globals.globalCount = 1;
    SystemConfig config;
    Details details(source);
    record.complete = RunLightDetails(details.lines, view, *buffers, config, &globals, false);
    record.code = PendingErrorCode();
    if (record.code >= 0) TakePendingError();
    record.detail = config.errors.detail;
    record.line = config.errors.line;
    for (int k = 0; k < 3; ++k) record.globals[static_cast<std::size_t>(k)] = globals.values[static_cast<std::size_t>(k)];
    record.texts = details.texts;
    return record;
  }

  CameraView view;
};

struct DetailsCase {
  const char* lines;
  bool independent;
};

TEST_F(ParallelLightTest, EveryThreadCountGivesThePictureAndErrorOfThePassInOrder) {
  const DetailsCase cases[] = {
      {"LIGHT 100, 100, -100\nLIGHT -50, 20, -10\nAMBIENCE 0.2\nSPECULAR 3", true},
      {"R = 10\nRADIAL R\nLIGHT CAMERA\nIF R > 5\n  INTENSITY 0.5\n  LIGHT 0, 30, -5\nELSE AMBIENCE 1", true},
      {"A = BRIGHT * 2\nAMBIENCE A - 1\nLIGHT A, TIME, -20", true},
      {"LIGHT 10, 10, -10\nINTENSITY -1", true},           // a range error at the first lit pixel
      {"X = 0\nLIGHT 0, 0, -5\nAMBIENCE 1 / X", true},     // a maths error there
      {"X = X + 0.0001\nAMBIENCE X\nLIGHT 0, 0, -10", false},
      {"X = X + 1\nAMBIENCE 1 / (X - 7000)", false},       // fails at the 7000th lit pixel
      {"SET N = 0\nN = N + 1\nAMBIENCE N / 60000", false},
      {"AMBIENCE RND * 2", false},
      {"AMBIENCE bright", false},
  };
  for (const DetailsCase& c : cases) {
    SCOPED_TRACE(c.lines);
    Details details(c.lines);
    GlobalTable globals;
    SetFieldText(globals.names[0], "BRIGHT");
    globals.globalCount = 1;
    EXPECT_EQ(LightLinesAreIndependent(details.lines, &globals), c.independent);
    SeedRandom(1);
    const PassRecord inOrder = Light(c.lines, false, 1);
    for (int workers : {1, 3, 0}) {
      for (bool compiled : {true, false}) {
        SeedRandom(1);
        EXPECT_TRUE(Light(c.lines, compiled, workers) == inOrder) << workers << " workers, compiled " << compiled;
      }
    }
  }
}

// A key typed while the workers light the pixels stops them: "User interrupt" is left to the
// caller, and the picture is lit up to some pixel and not beyond, as a pass in order stops.
TEST_F(ParallelLightTest, AKeyStopsThePassOnEveryThreadWithALitPrefix) {
  std::string heavy;
  for (int k = 0; k < 30; ++k) heavy += "LIGHT " + std::to_string(k * 10) + ", 50, -40\n";
  heavy += "AMBIENCE 0.1";
  const PassRecord whole = Light(heavy, true, 4);
  ASSERT_TRUE(whole.complete);
  TypeKeyAfterPolls(3, 'x');  // a key at the third look, however fast the pass runs
  const PassRecord stopped = Light(heavy, true, 4);
  EXPECT_FALSE(stopped.complete);
  EXPECT_TRUE(KeyWaiting());
  int end = 0;
  while (end < kRenderPixels && stopped.picture[static_cast<std::size_t>(end)] == whole.picture[static_cast<std::size_t>(end)]) ++end;
  ASSERT_LT(end, kRenderPixels);
  const PassRecord unlit = Light("AMBIENCE 1", true, 1);  // shade times 1: the picture as drawn
  for (int p = end; p < kRenderPixels; ++p) {
    ASSERT_EQ(stopped.picture[static_cast<std::size_t>(p)], unlit.picture[static_cast<std::size_t>(p)]) << p;
  }
}

// The workers of one pass serve the next ones: passes on other worker counts, each after a pass
// that failed and one a key stopped, give the pictures and errors of the passes in order.
TEST_F(ParallelLightTest, PassesAfterFailedAndStoppedOnesOnOtherWorkerCounts) {
  const std::string good = "LIGHT 100, 100, -100\nLIGHT -50, 20, -10\nAMBIENCE 0.2";
  const std::string bad = "X = 0\nLIGHT 0, 0, -5\nAMBIENCE 1 / X";
  const PassRecord goodInOrder = Light(good, true, 1);
  const PassRecord badInOrder = Light(bad, true, 1);
  ASSERT_TRUE(goodInOrder.complete);
  ASSERT_GE(badInOrder.code, 0);
  for (int workers : {0, 3, 7, 2, 0, 5}) {
    SCOPED_TRACE(workers);
    EXPECT_TRUE(Light(bad, true, workers) == badInOrder);
    // A key at the third look, however fast the pass runs.
    TypeKeyAfterPolls(3, 'x');
    EXPECT_FALSE(Light(good, true, workers).complete);
    ResetConsole();  // the key and its budget go with the console
    EXPECT_TRUE(Light(good, true, workers) == goodInOrder);
  }
}

}  // namespace
}  // namespace quendix
