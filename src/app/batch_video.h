// What the video commands of quendix-batch share: opening a video and reporting its failures.
#pragma once

#include <string>

#include "core/system_config.h"
#include "video/video_reader.h"

namespace quendix {

// Opens the video for reading frame after frame; prints the report and returns false on failure.
bool OpenVideoOrReport(VideoReader& reader, const std::string& dosPath, ColorChart& palette);
// Prints the message of the code a video reader left pending ("Video frame error" when none is).
void ReportPendingVideoError();

}  // namespace quendix
