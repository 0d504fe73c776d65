// Frame range files: a stretch of an animation's frames compiled into a file of its own, marked
// in the header's tail so that the ranges can be joined into the file a whole compile writes.
#pragma once

#include <cstdint>
#include <optional>

#include "video/video_file.h"

namespace quendix {

// Frames first .. first + count - 1 of the animation whose fingerprint is given.
struct VideoRange {
  std::int32_t first = 0;
  std::int32_t count = 0;
  std::uint32_t fingerprint = 0;
};

// The tail that marks the range: "FR", first, count and fingerprint, little-endian.
VideoHeaderTail EncodeVideoRange(const VideoRange& range);
// The range a tail marks; nothing for the zero tail of an ordinary video file or any other tail,
// nor for frames past the largest frame number (first + count beyond INT32_MAX).
std::optional<VideoRange> DecodeVideoRange(const VideoHeaderTail& tail);

}  // namespace quendix
