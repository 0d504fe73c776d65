// quendix-batch info: the version, frame count, data bytes and every frame's kind and size of a video file.
#include <optional>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_output.h"
#include "app/batch_video.h"
#include "video/video_file.h"
#include "video/video_range.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

struct FrameSummary {
  bool full = false;
  int bytes = 0;
};

// Opens the video and reads every frame's summary; prints the message and returns false on failure.
bool SummariseVideo(const BatchFile& file, std::vector<FrameSummary>& frames) {
  VideoReader reader;
  ColorChart palette{};
  if (!OpenVideoOrReport(reader, file, palette)) return false;
  while (!VideoReaderAtEnd(reader)) {
    FrameRecordHandle frame = ReadNextVideoFrame(reader);
    if (!frame) {
      ReportPendingVideoError();
      return false;
    }
    frames.push_back({IsFullPicture(*frame), frame->dataLength});
  }
  return true;
}

}  // namespace

int RunInfoCommand(const BatchRun& run) {
  std::vector<FrameSummary> frames;
  if (!SummariseVideo(*FileArgument(run, "FILE.VDO"), frames)) return kStatusFailed;
  long total = 0;
  for (const FrameSummary& frame : frames) total += frame.bytes;
  std::string text = "version: " + std::to_string(kVideoVersion) + "\nframes: " + std::to_string(frames.size()) +
                     "\ndata bytes: " + std::to_string(total) + "\n";
  VideoHeaderTail tail{};
  const std::string& dosPath = FileArgument(run, "FILE.VDO")->dosPath;
  if (std::optional<VideoRange> range; ReadVideoHeaderTail(dosPath, tail) && (range = DecodeVideoRange(tail))) {
    text += "range: frames " + std::to_string(range->first) + " to " + std::to_string(range->first + range->count - 1) +
            " of an animation, for join\n";
  }
  for (std::size_t n = 0; n < frames.size(); ++n) {
    text += "frame " + std::to_string(n) + ": " + (frames[n].full ? "full" : "delta") + ", " +
            std::to_string(frames[n].bytes) + " bytes\n";
  }
  PrintBatchOutput(text);
  return 0;
}

}  // namespace quendix
