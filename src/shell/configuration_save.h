// Saving the configuration and the colour chart to the start directory, after their questions.
#pragma once

#include <cstdint>

#include "core/system_config.h"

namespace quendix {

// Asks "Save configuration ? (Y/N)" when Prompt on save is "Y" (else takes Enter); Esc, "N"
// and "n" are returned without writing, any other key writes "QUENDIX.CFG", sets savedFlag
// to 1 and is returned. A file that cannot be written is reported and leaves savedFlag as it was.
int SaveConfiguration(SystemConfig& config, std::int16_t& savedFlag);
// Writes "QUENDIX.RGB"; asks "Save color chart ? (Y/N)" at pageLevel first when Prompt on
// save is "Y" and the level is not -1. Returns true when the file was written.
bool SaveColorChart(SystemConfig& config, int pageLevel);

}  // namespace quendix
