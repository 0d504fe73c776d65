// The data the build ships: the configuration, the colour chart and the glyph file in build/<dir>/home.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "core/system_config.h"
#include "interpreter/shape_test.h"
#include "harness/screen_harness.h"
#include "platform/console.h"
#include "script/glyph_file.h"

namespace quendix {
namespace {

std::string ShippedFile(const std::string& name) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
  // string, which the size and count checks of the tests then catch.
  std::ifstream in(std::string(QUENDIX_BINARY_DIR) + "/home/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Perceived brightness of a 6-bit colour, 0..63.
double Brightness(const std::array<std::uint8_t, 3>& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

TEST(ShippedData, TheConfigurationHasTheUsualSettings) {
  std::string file = ShippedFile("QUENDIX.CFG");
  ASSERT_EQ(file.size(), 192u);
  SystemConfig config;
  DecodeConfiguration(std::vector<std::uint8_t>(file.begin(), file.end()), config);
  EXPECT_EQ(FieldText(config.folders.workDirectory), "C:\\WORK");
  EXPECT_EQ(FieldText(config.folders.videoDirectory), "C:\\VIDEO");
  EXPECT_EQ(SettingNumber(config.settings, kSettingPlaybackSpeed), 10);
  EXPECT_TRUE(SettingIsYes(config.settings, kSettingPromptOnSave));
  // This only demands that the exit prompt does not read as No, a looser check than the one for
  // the save prompt.
  EXPECT_FALSE(SettingIsNo(config.settings, kSettingPromptOnExit));
  EXPECT_TRUE(SettingIsYes(config.settings, kSettingMouseDriver));
  EXPECT_LE(SettingNumber(config.settings, kSettingObjectColor), 255);
  EXPECT_LE(SettingNumber(config.settings, kSettingObjectLuster), 2);
  EXPECT_LE(SettingReal(config.settings, kSettingObjectQuality), 10.0);
  for (const auto& colour : config.colours.environmentColours) {
    for (std::uint8_t component : colour) EXPECT_LE(component, 63);
  }
  // Texts stand out from the backgrounds they are drawn on.
  const auto& c = config.colours.environmentColours;
  struct Pair {
    int text, background;
  } pairs[] = {{2, 0}, {3, 0}, {6, 7}, {6, 0}, {4, 5}, {8, 9}, {8, 10}, {8, 11}, {12, 15}, {13, 15}, {14, 15}};
  for (const Pair& p : pairs) {
    // The absolute difference accepts light on dark as well as dark on light. For example, greys
    // of 20 and 40 have brightness 20 and 40, so they differ by 20 and pass the limit of 15.
    EXPECT_GT(std::abs(Brightness(c[p.text]) - Brightness(c[p.background])), 15.0) << p.text << " on " << p.background;
  }
}

TEST(ShippedData, TheColourChartRampsEveryGroupFromDarkToBright) {
  std::string file = ShippedFile("QUENDIX.RGB");
  ASSERT_EQ(file.size(), 768u);
  auto entry = [&](int group, int shade) {
    // The chart is 16 groups of 16 shades of 3 bytes, 768 in all. Group 2, shade 5 is entry 37 and
    // starts at byte 111; the last entry ends at byte 767.
    int i = (group * 16 + shade) * 3;
    return std::array<std::uint8_t, 3>{std::uint8_t(file[i]), std::uint8_t(file[i + 1]), std::uint8_t(file[i + 2])};
  };
  for (int shade = 0; shade < 16; ++shade) {
    // Group 0 must be pure grey, with equal red, green and blue in each shade.
    auto grey = entry(0, shade);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
  }
  EXPECT_EQ(entry(0, 0)[0], 0);
  EXPECT_EQ(entry(0, 15)[0], 63);
  std::set<std::array<std::uint8_t, 3>> brightest;
  for (int group = 0; group < 16; ++group) {
    for (int shade = 1; shade < 16; ++shade) {
      // The comparison is strict, so two neighbouring shades of equal brightness fail too.
      EXPECT_GT(Brightness(entry(group, shade)), Brightness(entry(group, shade - 1))) << group << "/" << shade;
    }
    for (std::uint8_t component : entry(group, 15)) EXPECT_LE(component, 63);
    EXPECT_LT(Brightness(entry(group, 0)), 6.0) << "group " << group << " starts near black";
    // The set merges equal colours, so it reaches 16 members only if no two groups share their
    // brightest shade.
    brightest.insert(entry(group, 15));
  }
  EXPECT_EQ(brightest.size(), 16u) << "every group has its own hue";
}

TEST(ShippedData, TheGlyphFileHoldsOnlyGlyphLines) {
  std::istringstream file(ShippedFile("QUENDIX.FNF"));
  std::string line;
  std::set<char> defined;
  while (std::getline(file, line)) {
    // This is an ASSERT because the checks below index the first three characters; an empty line
    // ends the test here.
    ASSERT_GE(line.size(), 3u);
    EXPECT_GE(line[0], 33);
    EXPECT_LE(line[0], 95);
    EXPECT_EQ(line[1], ' ');
    EXPECT_TRUE(line[2] >= '0' && line[2] <= '9') << line;
    EXPECT_LE(line.size(), 255u);
    // The second member of the result is false when the character was already in the set, which
    // exposes a glyph defined on two lines.
    EXPECT_TRUE(defined.insert(line[0]).second) << "defined twice: " << line[0];
  }
  EXPECT_GE(defined.size(), 5u);
  EXPECT_TRUE(defined.count('A'));
}

using ShippedGlyphs = ScreenTest;

TEST_F(ShippedGlyphs, EveryLineLoadsIntoItsSlot) {
  std::string file = ShippedFile("QUENDIX.FNF");
  WriteHostFile("QUENDIX.FNF", file);
  ASSERT_TRUE(LoadGlyphs(*config));
  EXPECT_EQ(PendingErrorCode(), -1) << "no line raised an error";
  std::istringstream lines(file);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(config->glyphSlots[static_cast<unsigned char>(line[0]) - 32]) << line;
    ++count;
  }
  int filled = 0;
  for (const auto& slot : config->glyphSlots) filled += slot ? 1 : 0;
  // Each line's slot was found filled above. Equal totals then rule out slots filled without a
  // line, and also two lines sharing one slot, which would leave fewer slots than lines.
  EXPECT_EQ(filled, count);
}

// Every character from 33 to 95 has a glyph that covers a part of its cell, the square PRINT
// asks about: a reversed edge would leave the cell empty or fill it.
TEST_F(ShippedGlyphs, EveryCharacterHasAGlyphCoveringPartOfItsCell) {
  WriteHostFile("QUENDIX.FNF", ShippedFile("QUENDIX.FNF"));
  ASSERT_TRUE(LoadGlyphs(*config));
  std::unique_ptr<VariableScope> scope = CreateScope(nullptr);
  constexpr int kSteps = 40;
  for (int c = 33; c <= 95; ++c) {
    const auto& glyph = config->glyphSlots[static_cast<std::size_t>(c - 32)];
    ASSERT_TRUE(glyph) << static_cast<char>(c);
    int covered = 0;
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps; ++j) {
        // The half step puts each sample in the middle of its square, from 0.0125 to 0.9875, so no
        // point falls on the border of the cell.
        TestShape(&glyph->tokens, *scope, 0, (i + 0.5f) / kSteps, (j + 0.5f) / kSteps);
        // TestShape leaves its answer in the scope's scratch field, so the value must be added
        // before the next call replaces it.
        covered += scope->scratch;
      }
    }
    // With 1600 samples the integer limits are 32 and 1066: a glyph must cover at least 33 points
    // and at most 1065.
    EXPECT_GT(covered, kSteps * kSteps / 50) << static_cast<char>(c);
    EXPECT_LT(covered, kSteps * kSteps * 2 / 3) << static_cast<char>(c);
  }
  // The same scope served all the glyphs, so the error count is looked at once, after the last of
  // them.
  EXPECT_EQ(scope->mathErrors, 0);
}

}  // namespace
}  // namespace quendix
