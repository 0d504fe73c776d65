// quendix-batch info: the version, frame count, data bytes and every frame's kind and size of a video file.
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_video.h"
#include "core/error_code.h"
#include "platform/console.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

struct FrameSummary {
  bool full = false;
  int bytes = 0;
};

// Opens the video and reads every frame's summary; prints the message and returns false on failure.
bool SummariseVideo(const std::string& dosPath, std::vector<FrameSummary>& frames) {
  VideoReader reader;
  ColorChart palette{};
  if (!OpenVideoOrReport(reader, dosPath, palette)) return false;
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

int RunInfoCommand(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) {
    std::fputs("Usage: quendix-batch info FILE.VDO\n", stderr);
    return 2;
  }
  const std::optional<std::string> dosPath = MountFolderOf(arguments[0]);
  if (!dosPath) return 1;
  ResetConsole();
  std::vector<FrameSummary> frames;
  if (!SummariseVideo(*dosPath, frames)) return 1;
  long total = 0;
  for (const FrameSummary& frame : frames) total += frame.bytes;
  std::string text = "version: " + std::to_string(kVideoVersion) + "\nframes: " + std::to_string(frames.size()) +
                     "\ndata bytes: " + std::to_string(total) + "\n";
  for (std::size_t n = 0; n < frames.size(); ++n) {
    text += "frame " + std::to_string(n) + ": " + (frames[n].full ? "full" : "delta") + ", " +
            std::to_string(frames[n].bytes) + " bytes\n";
  }
  PrintBatchOutput(text);
  return 0;
}

}  // namespace quendix
