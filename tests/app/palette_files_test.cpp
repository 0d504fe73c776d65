// Palette files read and written, and the colour charts made of them.
#include "app/palette_files.h"

#include <gtest/gtest.h>

#include "app/chart_from_palette.h"

namespace quendix {
namespace {

// Takes palette texts into colour charts and back. ParsePalette turns a text into 8-bit colours
// and ChartFromPalette turns those into a 6-bit chart, each giving an empty result and a problem
// text on failure. EightBitPalette and FormatPalette lead the other way, and the round trip joins
// all four. The last test looks at charts made from only a few colours.
TEST(PaletteFiles, FormatsComeFromTheNameEnding) {
  EXPECT_EQ(PaletteFormatOf("a/b.hex"), PaletteFormat::Hex);
  EXPECT_EQ(PaletteFormatOf("Sweetie-16.GPL"), PaletteFormat::Gimp);
  EXPECT_EQ(PaletteFormatOf("x.pal"), PaletteFormat::Jasc);
  EXPECT_EQ(PaletteFormatOf("x.rgb"), std::nullopt);
}

TEST(PaletteFiles, EachFormatIsRead) {
  // All three texts must give the same colours. The hex text also shows what is tolerated: a
  // leading #, a carriage return, a blank line, and two extra digits after RRGGBB, which are
  // dropped.
  struct Case {
    PaletteFormat format;
    const char* text;
  } const cases[] = {
      {PaletteFormat::Hex, "ff0000\n#00FF00\r\n\n0000ff80\n"},
      {PaletteFormat::Gimp, "GIMP Palette\nName: Three\nColumns: 3\n# a comment\n255   0   0\tRed\n  0 255   0 Green\n0 0 255\n"},
      {PaletteFormat::Jasc, "JASC-PAL\r\n0100\r\n3\r\n255 0 0\r\n0 255 0\r\n0 0 255\r\n"},
  };
  const std::vector<PaletteColour> expected = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (const Case& c : cases) {
    std::string problem;
    const auto colours = ParsePalette(c.text, c.format, problem);
    ASSERT_TRUE(colours) << problem;
    EXPECT_EQ(*colours, expected) << c.text;
  }
}

TEST(PaletteFiles, WrongLinesAreNamed) {
  struct Case {
    PaletteFormat format;
    const char* text;
    const char* problem;
  } const cases[] = {
      {PaletteFormat::Hex, "ff0000\nff00\n", "line 2: not a colour RRGGBB: ff00"},
      {PaletteFormat::Gimp, "Palette\n", "line 1: a GIMP palette starts with \"GIMP Palette\""},
      {PaletteFormat::Gimp, "GIMP Palette\n1 2 256\n", "line 2: not a colour \"red green blue name\" of 0 to 255: 1 2 256"},
      {PaletteFormat::Jasc, "JASC-PAL\n0100\n2\n1 2 3\n", "the palette says 2 colours and holds 1"},
      {PaletteFormat::Jasc, "JASC-PAL\n0100\nmany\n", "line 3: the number of colours: many"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParsePalette(c.text, c.format, problem)) << c.text;
    EXPECT_EQ(problem, c.problem);
  }
}

// Every chart value survives export and import in every format: 6 bits to 8 and back.
TEST(PaletteFiles, ExportThenImportGivesBackTheChart) {
  ColorChart chart{};
  // 7 shares no factor with 64, so the chart runs through all values from 0 to 63.
  for (std::size_t i = 0; i < chart.size(); ++i) chart[i] = static_cast<std::uint8_t>((i * 7) % 64);
  for (PaletteFormat format : {PaletteFormat::Hex, PaletteFormat::Gimp, PaletteFormat::Jasc}) {
    std::string problem;
    const auto colours = ParsePalette(FormatPalette(EightBitPalette(chart), format, "TEST"), format, problem);
    ASSERT_TRUE(colours) << problem;
    const auto back = ChartFromPalette(*colours, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, chart);
  }
  // Adding 127, half of 255, rounds to the nearest value: 2 gives 253 / 255 = 0 and 4 gives 379 /
  // 255 = 1.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(SixBitValue(static_cast<std::uint8_t>(v)), (v * 63 + 127) / 255);
}

// The weights add up to 1, so a grey of 63 has brightness 63. index counts colours, each three
// bytes long.
double Brightness(const ColorChart& chart, int index) {
  return chart[3 * index] * 0.299 + chart[3 * index + 1] * 0.587 + chart[3 * index + 2] * 0.114;
}

TEST(ChartFromPalette, AFewColoursBecomeRampsThroughThemselves) {
  const std::vector<PaletteColour> colours = {{255, 0, 77}, {40, 200, 120}, {255, 255, 255}};
  std::string problem;
  const auto chart = ChartFromPalette(colours, problem);
  ASSERT_TRUE(chart) << problem;
  for (std::size_t k = 0; k < colours.size(); ++k) {
    // Group 0 is not used for given colours: colour k fills group k + 1, so the first takes
    // indices 16 to 31 and must appear unchanged at kGivenColourShade.
    const int middle = static_cast<int>(16 * (k + 1) + kGivenColourShade);
    for (int c = 0; c < 3; ++c) EXPECT_EQ((*chart)[3 * middle + c], SixBitValue(colours[k][c])) << k;
    for (int shade = 1; shade < 16; ++shade) {
      const int index = static_cast<int>(16 * (k + 1)) + shade;
      // Neighbouring shades may be equally bright, since 6-bit rounding can make them the same.
      EXPECT_GE(Brightness(*chart, index), Brightness(*chart, index - 1)) << k << " shade " << shade;
    }
  }
  EXPECT_GT(Brightness(*chart, 16 + 15), Brightness(*chart, 16 + kGivenColourShade));
  EXPECT_LT(Brightness(*chart, 16), Brightness(*chart, 16 + kGivenColourShade));
  for (int group : {0, 4, 15}) {  // the grey ramps
    EXPECT_EQ((*chart)[3 * 16 * group], 0);
    EXPECT_EQ((*chart)[3 * (16 * group + 15)], 63);
  }
  // These counts lie just outside what is accepted, 1 to 15 and 256.
  for (std::size_t count : {std::size_t{0}, std::size_t{16}, std::size_t{255}, std::size_t{257}}) {
    EXPECT_FALSE(ChartFromPalette(std::vector<PaletteColour>(count), problem)) << count;
  }
  // Each failed call replaces the text, so the one left is for 257.
  EXPECT_EQ(problem, "a palette of 257 colours: a chart takes 1 to 15 (one colour group each) or all 256");
}

}  // namespace
}  // namespace quendix
