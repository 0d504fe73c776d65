// SystemConfig: the one record every screen and interpreter shares, and the colour chart type.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/shipped_configuration.h"

namespace quendix {

// 256 entries of red, green, blue, each 0..63; colour = 16 x group + shade.
using ColorChart = std::array<std::uint8_t, 768>;

// The glyph script of one character (its line text and tokens); defined by the glyph file loader.
struct GlyphScript;

// The ten settings, in the order of the configuration file and screen.
enum SettingIndex {
  kSettingObjectColor = 0,
  kSettingObjectLuster = 1,
  kSettingObjectQuality = 2,
  kSettingDrawMode = 3,
  kSettingWireMode = 4,
  kSettingFastMode = 5,
  kSettingPlaybackSpeed = 6,
  kSettingPromptOnSave = 7,
  kSettingPromptOnExit = 8,
  kSettingMouseDriver = 9,
};
constexpr int kSettingCount = 10;
constexpr int kSettingBytes = 8;
constexpr int kDirectoryBytes = 32;
constexpr int kGlyphSlotCount = 64;

static_assert(kShippedSettings.size() == kSettingCount, "one shipped value per setting");

// The ten settings as the configuration file and screen hold them: each a zero-terminated text.
using SettingFields = std::array<std::array<char, kSettingBytes>, kSettingCount>;

// The shipped settings as the fields of the record.
constexpr SettingFields ShippedSettingFields() {
  SettingFields fields{};
  for (int i = 0; i < kSettingCount; ++i) fields[i] = FixedField<kSettingBytes>(kShippedSettings[i]);
  return fields;
}

// The three directories between which the system moves.
struct ConfigFolders {
  std::array<char, kDirectoryBytes> workDirectory = FixedField<kDirectoryBytes>(kShippedWorkDirectory);
  std::array<char, kDirectoryBytes> videoDirectory = FixedField<kDirectoryBytes>(kShippedVideoDirectory);
  // The current drive and directory at the last LoadConfiguration; never stored.
  std::array<char, kDirectoryBytes> startDirectory{};
};

// The colours of the environment and the system chart.
struct ConfigColours {
  // Sixteen environment colour roles, 6-bit red, green, blue each.
  std::array<std::array<std::uint8_t, 3>, 16> environmentColours = kShippedEnvironmentColours;
  // The system chart, allocated by the first LoadConfiguration.
  std::unique_ptr<ColorChart> colorChart;
};

// Where a failure leaves the texts of its report: written just before a code is raised, read by
// ReportError.
struct ErrorFields {
  std::string context;
  std::string detail;
  std::int16_t line = -1;
};

// The one record every screen and interpreter shares, in the parts a function may need alone.
// The stored fields hold the shipped values in a fresh record, so a short or missing file leaves
// the rest at them.
struct SystemConfig {
  SettingFields settings = ShippedSettingFields();
  ConfigFolders folders;
  ConfigColours colours;
  // Slot k draws character 32 + k; slot 0 always empty.
  std::array<std::shared_ptr<const GlyphScript>, kGlyphSlotCount> glyphSlots{};
  ErrorFields errors;
};

// The zero-terminated text of setting index.
std::string SettingText(const SettingFields& settings, int index);
// Settings 4, 5, 7, 9 are on only when their first character is "Y".
bool SettingIsYes(const SettingFields& settings, int index);
// Setting 8 (Prompt on exit) is off only when its first character is "N".
bool SettingIsNo(const SettingFields& settings, int index);
// Numeric settings, converted at the moment of use: leading digits, 0 when there are none.
int SettingNumber(const SettingFields& settings, int index);
double SettingReal(const SettingFields& settings, int index);

// Text of a fixed zero-terminated field.
template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string(field.data(), length);
}

// Stores text into a fixed field, cut to N - 1 characters, the rest zero.
template <std::size_t N>
void SetFieldText(std::array<char, N>& field, const std::string& text) {
  field.fill('\0');
  for (std::size_t i = 0; i < text.size() && i + 1 < N; ++i) field[i] = text[i];
}

}  // namespace quendix
