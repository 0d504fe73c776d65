// The emulated PC's display hardware: text memory, graphics memory, DAC and attribute palette.
#pragma once

#include <array>
#include <cstdint>

namespace quendix {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 50;
constexpr int kTextMemoryBytes = kTextColumns * kTextRows * 2;  // 8000
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kGraphicsMemoryBytes = kScreenWidth * kScreenHeight;  // 64000

enum class DisplayMode : std::uint8_t { Text, Graphics };

// One DAC register: 6-bit red, green, blue (0..63).
struct DacEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// What the VGA holds. Text cell (column, row), both 1-based, is at byte
// ((row - 1) * 80 + (column - 1)) * 2: the character, then the attribute.
struct Display {
  std::array<std::uint8_t, kTextMemoryBytes> text{};
  std::array<std::uint8_t, kGraphicsMemoryBytes> graphics{};
  std::array<DacEntry, 256> dac{};
  std::array<std::uint8_t, 16> attributePalette{};  // attribute colour k shows DAC register palette[k]
  bool backgroundIntensity = true;                  // attribute bit 7 is background; else blink (never shown)
  bool defaultPaletteLoading = true;                // a mode set loads the BIOS default palette
  DisplayMode mode = DisplayMode::Text;
  std::uint32_t changeCount = 0;                    // bumped by every mode set and palette load
};

// The display of the one machine the program runs on.
Display& TheDisplay();

// Byte offset of text cell (column, row), 1-based.
constexpr int TextCellOffset(int column, int row) { return ((row - 1) * kTextColumns + (column - 1)) * 2; }

// BIOS mode 3 with the 8 x 8 font: 80 x 50 cells, every cell blank with attribute 07h, attribute
// bit 7 back to blinking. Loads mode 3's default palette first when default palette loading is enabled.
void SetTextVideoMode();
// BIOS mode 13h: 320 x 200 x 256, graphics memory cleared to 0, default palette when enabled.
void SetGraphicsVideoMode();
// Video service 12h, sub-function 31h: enable (true) or disable default palette loading.
void EnableDefaultPaletteLoading(bool enable);
// Loads count DAC registers from first on, from 6-bit triples (red, green, blue).
void LoadDacBlock(int first, int count, const std::uint8_t* triples);
void SetDacRegister(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void SetAttributePaletteRegister(int index, std::uint8_t value);
// Video service 10h, sub-function 03h: true selects sixteen background colours instead of blinking.
void SetBackgroundIntensity(bool on);
// The VGA's power-on palette: the 16 text colours, then the standard 256-colour ramp.
const std::array<DacEntry, 256>& DefaultVgaPalette();

// BIOS display combination query; our machine always answers 8 (VGA, analogue colour).
int QueryDisplayCombination();

}  // namespace quendix
