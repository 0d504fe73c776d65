// The frame ranges of quendix-batch compile: parsing --frames, planning the range, and the
// existing files a compile may go on with.
#include "app/batch_frame_ranges.h"

#include <algorithm>
#include <charconv>

#include "app/batch_output.h"
#include "core/configuration_files.h"
#include "compile/animation_fingerprint.h"

namespace quendix {

// Turns a FIRST:COUNT text into a range, fits it to the animation and decides whether a video file
// that is already there may be continued. Parsing knows nothing of the animation, so PlanRange
// refuses a start beyond its end and adds the fingerprint. RangeFileAllows compares that plan with
// the range recorded in the existing file's header, and ApplyRange sets the frames to compile and
// the tail to record. Reading the header or the fingerprint first moves to the video or work
// directory, and nothing here moves back.
std::optional<VideoRange> ParseFrameRange(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  VideoRange range;
  const char* end = text.data() + text.size();
  const auto first = std::from_chars(text.data(), text.data() + colon, range.first);
  const auto count = std::from_chars(text.data() + colon + 1, end, range.count);
  // Each number must fill its side of the colon: from_chars stops quietly at another character, so
  // "3x:5" shows only in the pointer. It also accepts a minus sign, hence the tests of the values.
  if (first.ec != std::errc{} || first.ptr != text.data() + colon || count.ec != std::errc{} || count.ptr != end ||
      range.first < 0 || range.count < 1) {
    return std::nullopt;
  }
  return range;
}

namespace {

std::string RangeText(const VideoRange& range) {
  return "frames " + std::to_string(range.first) + " to " + std::to_string(range.first + range.count - 1);
}

// The range of the video file in the video directory, when it is a range file.
std::optional<VideoRange> RangeOfVideo(const SystemConfig& config, const VideoTarget& target) {
  GoToVideoDirectory(config.folders);
  VideoHeaderTail tail{};
  if (!ReadVideoHeaderTail(target.fileName, tail)) return std::nullopt;
  return DecodeVideoRange(tail);
}

}  // namespace

bool RangeFileAllows(const SystemConfig& config, const VideoTarget& target, const VideoFileState& state,
                     ExistingVideo answer, const std::optional<VideoRange>& planned) {
  if (state.frames <= 0 || answer == ExistingVideo::kReplace) return true;
  const std::optional<VideoRange> held = RangeOfVideo(config, target);
  if (!planned && held) {
    PrintBatchError(target.fileName + " holds " + RangeText(*held) + " of an animation, compiled as a range: --frames " +
                    std::to_string(held->first) + ":" + std::to_string(held->count) +
                    " --continue goes on with it, join joins it with the others, --replace compiles it anew");
    return false;
  }
  // The count must match too: a file begun as 0:50 is refused for 0:60.
  if (planned && (!held || held->first != planned->first || held->count != planned->count ||
                  held->fingerprint != planned->fingerprint)) {
    PrintBatchError(target.fileName + " does not hold " + RangeText(*planned) +
                    " of this animation: --replace compiles it anew");
    return false;
  }
  return true;
}

std::optional<VideoRange> PlanRange(const std::string& documentName, const VideoRange& asked,
                                    const AnimationDocument& document, const SystemConfig& config) {
  const int frames = ReadAnimationTiming(document).frames;
  if (asked.first >= frames) {
    PrintBatchError(documentName + ": --frames begins at frame " + std::to_string(asked.first) +
                    ", but the animation has " + std::to_string(frames) + " frames");
    return std::nullopt;
  }
  GoToWorkDirectory(config.folders);
  // Of 100 frames, 90:20 becomes 10 frames from 90. Comparing with the frames left avoids adding
  // first and count, which could overflow.
  return VideoRange{asked.first, std::min(asked.count, frames - asked.first), AnimationFingerprint(document, config)};
}

void ApplyRange(CompileStart& start, const VideoRange& range, const VideoFileState& state) {
  // With range 100:50 and 30 frames held, the compile goes on at 130 and the end stays 150,
  // exclusive. The continued flag must be set before this call.
  start.firstFrame = range.first + (start.continued ? state.frames : 0);
  start.endFrame = range.first + range.count;
  // The tail records the whole range, not the frames left, so a later continuation still matches
  // it.
  start.tail = EncodeVideoRange(range);
}

}  // namespace quendix
