// The display hardware: mode sets clear memory as the BIOS did, palettes load as programmed.
#include "platform/machine.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

TEST(Machine, TextModeSetMakesEveryCellABlankWithAttribute07) {
  Display& display = TheDisplay();
  display.text.fill(0xAB);
  SetTextVideoMode();
  EXPECT_EQ(display.mode, DisplayMode::Text);
  for (int i = 0; i < kTextMemoryBytes; i += 2) {
    ASSERT_EQ(display.text[i], ' ') << i;
    ASSERT_EQ(display.text[i + 1], 0x07) << i;
  }
}

TEST(Machine, GraphicsModeSetClearsEveryPixelAndLeavesTextMemory) {
  Display& display = TheDisplay();
  SetTextVideoMode();
  display.text[TextCellOffset(80, 50)] = 'Z';
  display.graphics.fill(0x5A);
  SetGraphicsVideoMode();
  EXPECT_EQ(display.mode, DisplayMode::Graphics);
  for (int i = 0; i < kGraphicsMemoryBytes; ++i) ASSERT_EQ(display.graphics[i], 0) << i;
  EXPECT_EQ(display.text[TextCellOffset(80, 50)], 'Z');
  EXPECT_EQ(TextCellOffset(80, 50), 7998);
}

TEST(Machine, PaletteLoadingOnModeSetFollowsTheSwitch) {
  Display& display = TheDisplay();
  EnableDefaultPaletteLoading(true);
  SetTextVideoMode();
  // Mode 3: attribute colour 6 shows brown on register 14h, colour 15 white on 3Fh.
  EXPECT_EQ(display.attributePalette[6], 0x14);
  EXPECT_EQ(display.dac[0x14].red, 42);
  EXPECT_EQ(display.dac[0x14].green, 21);
  EXPECT_EQ(display.dac[0x3F].blue, 63);
  EXPECT_FALSE(display.backgroundIntensity);  // the mode set turns blinking back on

  EnableDefaultPaletteLoading(false);
  SetAttributePaletteRegister(6, 6);
  SetDacRegister(6, 1, 2, 3);
  SetTextVideoMode();
  EXPECT_EQ(display.attributePalette[6], 6);  // kept: loading is off
  EXPECT_EQ(display.dac[6].blue, 3);
  SetBackgroundIntensity(true);
  EXPECT_TRUE(display.backgroundIntensity);

  const std::uint8_t triple[3] = {63, 64, 255};  // components keep their low six bits
  LoadDacBlock(255, 2, triple);                  // nothing is written past register 255
  EXPECT_EQ(display.dac[255].red, 63);
  EXPECT_EQ(display.dac[255].green, 0);
  EXPECT_EQ(display.dac[255].blue, 63);

  EnableDefaultPaletteLoading(true);
  SetGraphicsVideoMode();
  EXPECT_EQ(display.dac[31].red, 63);  // the grey ramp ends in white
  EXPECT_EQ(display.dac[32].blue, 63);  // the colour wheel starts at blue
  EXPECT_EQ(display.dac[255].red, 0);
}

TEST(Machine, DisplayQueryAnswersVgaWithColourDisplay) { EXPECT_EQ(QueryDisplayCombination(), 8); }

}  // namespace
}  // namespace quendix
