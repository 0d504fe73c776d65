// The Configuration screen: the ten settings, the two directories, the environment colours and
// the system colour chart, with saving and reloading.
#pragma once

#include "core/system_config.h"

namespace quendix {

// Edits the configuration in place until the user leaves with Esc; asks to save when it changed.
void ConfigurationScreen(SystemConfig& config);

}  // namespace quendix
