// The environment colours screen: the sixteen text-screen colours, changed live through the DAC.
#pragma once

#include <cstdint>

#include "core/system_config.h"

namespace quendix {

// Page 2 with the sixteen roles and their red, green and blue; "+" and "-" change the current
// component, show it at once and clear savedFlag. Returns on Esc with the page closed.
void EnvironmentColoursScreen(SystemConfig& config, std::int16_t& savedFlag);

}  // namespace quendix
