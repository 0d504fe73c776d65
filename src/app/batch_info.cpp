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

// Lists what a video file holds without drawing any of it. One pass over the reader keeps a small
// summary of each frame, and the totals and the listing are then built from those summaries. The
// text is printed in one piece at the end, so a video that fails partway gives its error report
// and no partial listing.
struct FrameSummary {
  bool full = false;
  int bytes = 0;
};

// Opens the video and reads every frame's summary; prints the message and returns false on failure.
bool SummariseVideo(const BatchFile& file, std::vector<FrameSummary>& frames) {
  VideoReader reader;
  ColorChart palette{};
  if (std::int64_t length = 0; VideoHeaderCutOff(file.dosPath, length)) {
    PrintBatchError(file.baseName + file.extension + ": Video frame error: its header was cut off in writing (" +
                    std::to_string(length) + " of 784 bytes); compile --continue or --append writes it anew");
    return false;
  }
  if (!OpenVideoOrReport(reader, file, palette)) return false;
  while (!VideoReaderAtEnd(reader)) {
    const std::int64_t at = reader.position;
    FrameRecordHandle frame = ReadNextVideoFrame(reader);
    if (!frame) {
      reader.position = at;
      if (TrailingPartialFrame(reader)) {
        // A kill or a full disk in the middle of an append: say so, and how to go on.
        PrintBatchError(file.baseName + file.extension + ": Video frame error: frame " +
                        std::to_string(frames.size()) + " was cut off in writing (" +
                        std::to_string(reader.size - at) + " bytes at byte " + std::to_string(at) +
                        "); compile --continue or --append cuts it off");
        return false;
      }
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
