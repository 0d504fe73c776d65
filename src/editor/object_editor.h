// The Object Editor: the screen behind the first main-menu item.
#pragma once

#include "core/system_config.h"

namespace quendix {

// Loads an object document through the chooser and edits it until the user leaves.
void ObjectEditor(SystemConfig& config);

}  // namespace quendix
