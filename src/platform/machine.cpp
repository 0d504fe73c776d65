// The emulated display: mode sets clear memory as the BIOS did; palette loads mark the display changed.
#include "platform/machine.h"

#include <algorithm>

namespace quendix {

Display& TheDisplay() {
  static Display display;
  return display;
}

namespace {

// Mode 3's default: DAC 0..63 the 64 EGA colours (bits 0..2 blue, green, red at two thirds,
// bits 3..5 at one third), attribute colours 0..15 on registers 0..5, 14h, 7, 38h..3Fh.
void LoadDefaultTextPalette(Display& display) {
  display.dac = DefaultVgaPalette();
  for (int i = 0; i < 64; ++i) {
    auto level = [i](int high, int low) {
      return static_cast<std::uint8_t>(((i >> high) & 1) * 42 + ((i >> low) & 1) * 21);
    };
    display.dac[i] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  static constexpr std::uint8_t kAttributes[16] = {0,    1,    2,    3,    4,    5,    0x14, 7,
                                                   0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  std::copy(std::begin(kAttributes), std::end(kAttributes), display.attributePalette.begin());
}

// Mode 13h's default: the 256-colour palette, attribute colours on registers 0..15.
void LoadDefaultGraphicsPalette(Display& display) {
  display.dac = DefaultVgaPalette();
  for (int k = 0; k < 16; ++k) display.attributePalette[k] = static_cast<std::uint8_t>(k);
}

// 24 hues around the wheel (blue, magenta, red, yellow, green, cyan) from five levels lo..hi.
void AddHueWheel(std::array<DacEntry, 256>& palette, int first, std::uint8_t lo, std::uint8_t hi) {
  const std::uint8_t steps[5] = {lo, static_cast<std::uint8_t>(lo + (hi - lo) / 4),
                                 static_cast<std::uint8_t>(lo + (hi - lo) / 2),
                                 static_cast<std::uint8_t>(lo + (hi - lo) * 3 / 4), hi};
  for (int hue = 0; hue < 24; ++hue) {
    int sector = hue / 4, step = hue % 4;
    std::uint8_t up = steps[step], down = steps[4 - step];
    DacEntry entry;
    switch (sector) {
      case 0: entry = {up, lo, hi}; break;    // blue to magenta
      case 1: entry = {hi, lo, down}; break;  // magenta to red
      case 2: entry = {hi, up, lo}; break;    // red to yellow
      case 3: entry = {down, hi, lo}; break;  // yellow to green
      case 4: entry = {lo, hi, up}; break;    // green to cyan
      default: entry = {lo, down, hi}; break; // cyan to blue
    }
    palette[first + hue] = entry;
  }
}

std::array<DacEntry, 256> BuildDefaultPalette() {
  std::array<DacEntry, 256> palette{};
  static const std::uint8_t kCga[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) palette[i] = {kCga[i][0], kCga[i][1], kCga[i][2]};
  static const std::uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) palette[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  // Three brightnesses, each at three saturations; 248..255 stay black.
  static const std::uint8_t kWheels[9][2] = {{0, 63}, {31, 63}, {45, 63}, {0, 28}, {14, 28},
                                             {20, 28}, {0, 16}, {8, 16},  {11, 16}};
  for (int w = 0; w < 9; ++w) AddHueWheel(palette, 32 + 24 * w, kWheels[w][0], kWheels[w][1]);
  return palette;
}

}  // namespace

const std::array<DacEntry, 256>& DefaultVgaPalette() {
  static const std::array<DacEntry, 256> palette = BuildDefaultPalette();
  return palette;
}

void SetTextVideoMode() {
  Display& display = TheDisplay();
  if (display.defaultPaletteLoading) LoadDefaultTextPalette(display);
  for (int i = 0; i < kTextMemoryBytes; i += 2) {
    display.text[i] = ' ';
    display.text[i + 1] = 0x07;
  }
  display.backgroundIntensity = false;  // a mode set turns blinking back on
  display.mode = DisplayMode::Text;
  ++display.changeCount;
}

void SetGraphicsVideoMode() {
  Display& display = TheDisplay();
  if (display.defaultPaletteLoading) LoadDefaultGraphicsPalette(display);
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
