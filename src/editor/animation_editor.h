// The Animation Editor: the screen behind the second main-menu item.
#pragma once

#include "core/system_config.h"

namespace quendix {

// Loads an animation document through the chooser and edits it until the user leaves.
void AnimationEditor(SystemConfig& config);

}  // namespace quendix
