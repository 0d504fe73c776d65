// What the video commands of quendix-batch share: opening a video and reporting its failures.
#pragma once

#include <string>

#include "app/batch_command.h"
#include "core/system_config.h"
#include "video/video_reader.h"

namespace quendix {

// Opens the video for reading frame after frame; prints the report and returns false on failure
// ("OUT.VDO: File not found", named as typed).
bool OpenVideoOrReport(VideoReader& reader, const BatchFile& file, ColorChart& palette);
// Prints the message of the code a video reader left pending ("Video frame error" when none is).
void ReportPendingVideoError();

}  // namespace quendix
