// The emulated display: mode sets clear memory as the BIOS did; palette loads mark the display changed.
#include "platform/machine.h"

#include <algorithm>

namespace quendix {

Display& TheDisplay() {
  static Display display;
  return display;
}

namespace {

void LoadDefaultPalette(Display& display) {
  display.dac = DefaultVgaPalette();
  for (int k = 0; k < 16; ++k) {
    // The BIOS default: colours 0..7 on registers 0..7, 8..15 on 38h..3Fh.
    display.attributePalette[k] = static_cast<std::uint8_t>(k < 8 ? k : k + 0x30);
  }
}

std::array<DacEntry, 256> BuildDefaultPalette() {
  std::array<DacEntry, 256> palette{};
  static const std::uint8_t kCga[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) palette[i] = {kCga[i][0], kCga[i][1], kCga[i][2]};
  for (int i = 16; i < 32; ++i) {
    auto grey = static_cast<std::uint8_t>((i - 16) * 63 / 15);
    palette[i] = {grey, grey, grey};
  }
  for (int i = 32; i < 256; ++i) {
    // A plain hue wheel for the rest; programs load their own charts anyway.
    int hue = (i - 32) % 24, band = (i - 32) / 24;
    auto level = static_cast<std::uint8_t>(63 - band * 6);
    auto ramp = static_cast<std::uint8_t>(hue % 8 * level / 8);
    std::uint8_t r = 0, g = 0, b = 0;
    switch (hue / 8) {
      case 0: r = level; g = ramp; break;
      case 1: g = level; b = ramp; break;
      default: b = level; r = ramp; break;
    }
    palette[i] = {r, g, b};
  }
  return palette;
}

}  // namespace

const std::array<DacEntry, 256>& DefaultVgaPalette() {
  static const std::array<DacEntry, 256> palette = BuildDefaultPalette();
  return palette;
}

void SetTextVideoMode() {
  Display& display = TheDisplay();
  if (display.defaultPaletteLoading) LoadDefaultPalette(display);
  for (int i = 0; i < kTextMemoryBytes; i += 2) {
    display.text[i] = ' ';
    display.text[i + 1] = 0x07;
  }
  display.mode = DisplayMode::Text;
  ++display.changeCount;
}

void SetGraphicsVideoMode() {
  Display& display = TheDisplay();
  if (display.defaultPaletteLoading) LoadDefaultPalette(display);
  display.graphics.fill(0);
  display.mode = DisplayMode::Graphics;
  ++display.changeCount;
}

void EnableDefaultPaletteLoading(bool enable) { TheDisplay().defaultPaletteLoading = enable; }

void LoadDacBlock(int first, int count, const std::uint8_t* triples) {
  Display& display = TheDisplay();
  for (int i = 0; i < count && first + i < 256; ++i) {
    display.dac[first + i] = {static_cast<std::uint8_t>(triples[3 * i] & 63),
                              static_cast<std::uint8_t>(triples[3 * i + 1] & 63),
                              static_cast<std::uint8_t>(triples[3 * i + 2] & 63)};
  }
  ++display.changeCount;
}

void SetDacRegister(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint8_t triple[3] = {red, green, blue};
  LoadDacBlock(index & 255, 1, triple);
}

void SetAttributePaletteRegister(int index, std::uint8_t value) {
  TheDisplay().attributePalette[index & 15] = value;
  ++TheDisplay().changeCount;
}

void SetBackgroundIntensity(bool on) {
  TheDisplay().backgroundIntensity = on;
  ++TheDisplay().changeCount;
}

int QueryDisplayCombination() { return 8; }

}  // namespace quendix
