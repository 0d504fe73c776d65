// Loading the configuration file and the colour chart file, and the three directory switches.
#pragma once

#include <cstdint>
#include <vector>

#include "core/system_config.h"

namespace quendix {

inline constexpr const char* kConfigurationFileName = "QUENDIX.CFG";
inline constexpr const char* kColorChartFileName = "QUENDIX.RGB";
constexpr int kConfigurationFileBytes = 192;
constexpr int kColorChartFileBytes = 768;

// Reads "QUENDIX.CFG" from the current directory into config, as far as the file goes, and
// records the current directory as the start directory. Allocates the chart when it has none.
// False (nothing read, nothing changed) when the file does not exist.
bool LoadConfiguration(SystemConfig& config);
// Reads "QUENDIX.RGB" (as far as it goes) into the system chart; false when it cannot be opened.
bool LoadColorChart(SystemConfig& config);
// Writes the system chart as "QUENDIX.RGB" in the start directory, replacing the old file only
// once the new one is complete; false when there is no chart or it cannot be written.
bool WriteColorChartFile(const SystemConfig& config);

// The 192 bytes of the configuration file, field by field.
std::vector<std::uint8_t> EncodeConfiguration(const SystemConfig& config);
// Fills the stored fields from bytes, as far as they go.
void DecodeConfiguration(const std::vector<std::uint8_t>& bytes, SystemConfig& config);

// The start directory's drive and directory; unknown drives and missing directories change nothing.
void GoToStartDirectory(const ConfigFolders& folders);
// The start directory first, then the work (video) directory, relative to it when it has no root.
void GoToWorkDirectory(const ConfigFolders& folders);
void GoToVideoDirectory(const ConfigFolders& folders);

}  // namespace quendix
