// The Video Playback screen: the fourth main-menu item.
#pragma once

#include "core/system_config.h"

namespace quendix {

// Chooses a video in the video directory, shows its frame count and size, then plays it in
// graphics mode until the user leaves: running forwards or backwards at the configured speed,
// or frame by frame with a status line. Returns with the text screen restored.
void VideoPlayback(SystemConfig& config);

// Reads one key from the console: an extended key as its scan code; every further waiting key
// is thrown away.
int ReadKeyDirect();

}  // namespace quendix
