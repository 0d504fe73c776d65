// The pieces of the parallel lighting pass: the rule for independent light details, and the
// ordered run of pixels on several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/system_config.h"
#include "interpreter/light_independence.h"
#include "parallel/parallel_pixels.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

struct RuleCase {
  const char* lines;
  bool independent;
};

TEST(LightIndependenceTest, OnlyLinesThatCarryNothingFromPixelToPixelAreIndependent) {
  GlobalTable globals;
  SetFieldText(globals.names[0], "BRIGHT");
  globals.globalCount = 1;
  const RuleCase cases[] = {
      {"LIGHT 10, 20, -30\nAMBIENCE 0.2\nSPECULAR 3", true},
      {"LIGHT CAMERA\nINTENSITY 0.5", true},
      {"X = 3\nLIGHT X, 2, 1", true},
      {"X = TIME * 2 + COUNT\nLIGHT X, INC, 1", true},
      {"X = 1\nIF X > 0\n  AMBIENCE X\nELSE AMBIENCE 2 * X", true},
      {"X = 1\nIF X > 0 LET Y = X", true},
      {"AMBIENCE BRIGHT", true},
      {"LIGHT X, 2, 1", false},                 // X carries the last pixel's value
      {"X = X + 1\nAMBIENCE X", false},         // counts the pixels
      {"AMBIENCE X\nX = 1", false},             // read before it is assigned
      {"IF 1 = 1\n  X = 2\nAMBIENCE X", false},  // assigned for some pixels only
      {"X = 1\nIF X > 0 LET Y = 2\nAMBIENCE Y", false},
      {"AMBIENCE RND", false},
      {"X = 1\nIF X = 1 LET Y = PIXEL 1, 2", false},
      {"SET LEVEL = 1\nAMBIENCE 1", false},
      {"BRIGHT = 2\nAMBIENCE 1", false},
      {"AMBIENCE bright", false},  // the lookup would change the line
      {"AMBIENCE NOPE", false},    // the lookup fails
  };
  for (const RuleCase& c : cases) {
    std::vector<std::string> texts;
    std::string all = c.lines;
    for (std::size_t start = 0, end; start <= all.size(); start = end + 1) {
      end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      texts.push_back(all.substr(start, end - start));
    }
    std::vector<TokenLine> lines;
    for (std::string& text : texts) lines.push_back(*TokenizeLine(text.data()));
    EXPECT_EQ(LightLinesAreIndependent(lines, &globals), c.independent) << c.lines;
  }
  std::string text = "AMBIENCE BRIGHT";
  std::vector<TokenLine> named{*TokenizeLine(text.data())};
  EXPECT_FALSE(LightLinesAreIndependent(named, nullptr));  // no table to read BRIGHT from
}

TEST(ParallelPixelsTest, EveryPixelRunsOnceWhenNoneFails) {
  std::vector<std::atomic<int>> runs(10000);
  const ParallelPixelsOutcome outcome = RunPixelsInParallel(
      10000, 8, [&](int, int p) { return ++runs[static_cast<std::size_t>(p)] > 0; }, {});
  ASSERT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.processedEnd, 10000);
  EXPECT_EQ(outcome.failedPixel, -1);
  for (const std::atomic<int>& count : runs) EXPECT_EQ(count.load(), 1);
}

// Whichever worker gets there first, the failure reported is the first in pixel order and every
// pixel before it has run.
TEST(ParallelPixelsTest, TheFirstFailureInPixelOrderWins) {
  for (int round = 0; round < 20; ++round) {
    std::vector<std::atomic<int>> runs(5000);
    const ParallelPixelsOutcome outcome = RunPixelsInParallel(
        5000, 6,
        [&](int, int p) {
          ++runs[static_cast<std::size_t>(p)];
          return p != 4321 && p != 1234 && p != 3000;
        },
        {});
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.failedPixel, 1234);
    EXPECT_EQ(outcome.processedEnd, 1234);
    for (int p = 0; p <= 1234; ++p) EXPECT_EQ(runs[static_cast<std::size_t>(p)].load(), 1) << p;
  }
}

// Pixels from 2000 on wait until the stop has been asked for, so the pass cannot end first.
TEST(ParallelPixelsTest, AStopRequestEndsThePassWithACleanPrefix) {
  std::atomic<int> ran{0};
  std::atomic<bool> asked{false};
  const ParallelPixelsOutcome outcome = RunPixelsInParallel(
      1000000, 4,
      [&](int, int p) {
        while (p >= 2000 && !asked.load()) std::this_thread::yield();
        ++ran;
        return true;
      },
      [&] {
        asked = ran.load() > 1000;
        return asked.load();
      });
  ASSERT_TRUE(outcome.ran);
  EXPECT_GT(outcome.processedEnd, 0);
  EXPECT_LT(outcome.processedEnd, 1000000);
  EXPECT_EQ(outcome.failedPixel, -1);
}

TEST(ParallelPixelsTest, EachWorkerHasItsOwnIndex) {
  std::vector<std::atomic<int>> byWorker(5);
  RunPixelsInParallel(
      20000, 5,
      [&](int worker, int) {
        ++byWorker[static_cast<std::size_t>(worker)];
        return true;
      },
      {});
  int total = 0;
  for (const std::atomic<int>& count : byWorker) total += count.load();
  EXPECT_EQ(total, 20000);
}

}  // namespace
}  // namespace quendix
