// What quendix-batch compile --frames does around the compile: the range asked for, the range a
// new range file records, and which existing video files a range or a whole compile may go on with.
#pragma once

#include <optional>
#include <string>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "compile/animation_compile.h"
#include "video/video_range.h"

namespace quendix {

// The range --frames asks for: FIRST:COUNT, two whole numbers, FIRST from 0, COUNT at least 1.
std::optional<VideoRange> ParseFrameRange(const std::string& text);

// The range to compile: the one asked for, cut at the animation's last frame, with the
// fingerprint of the animation (its object files read from the work directory). Nothing, and the
// reason printed under documentName, when it begins after the last frame.
std::optional<VideoRange> PlanRange(const std::string& documentName, const VideoRange& asked,
                                    const AnimationDocument& document, const SystemConfig& config);

// Whether the answer may go on with the video file in state: a range file is continued only as
// the same range of the same animation, and a whole compile continues or appends to no range file.
// Prints the reason when not.
bool RangeFileAllows(const SystemConfig& config, const VideoTarget& target, const VideoFileState& state,
                     ExistingVideo answer, const std::optional<VideoRange>& planned);

// The compile's frames and the new file's header tail for the range; a continued range goes on
// after the frames its file holds.
void ApplyRange(CompileStart& start, const VideoRange& range, const VideoFileState& state);

}  // namespace quendix
