// Opening videos and reporting their failures for the video commands of quendix-batch.
#include "app/batch_video.h"

#include "app/batch_output.h"
#include "core/error_channel.h"

namespace quendix {

// Opens a video and turns each way it can fail into a printed message, so callers only test the
// result. Failures that come later, while frames are read, go through ReportPendingVideoError
// instead.
bool OpenVideoOrReport(VideoReader& reader, const BatchFile& file, ColorChart& palette) {
  switch (OpenVideoReader(reader, file.dosPath, palette)) {
    case VideoOpenResult::Opened: return true;
    case VideoOpenResult::NotFound: PrintHostError(file.typed + ": " + ErrorReportLine(SystemConfig{}, kErrorFileNotFound)); return false;
    case VideoOpenResult::WrongVersion: PrintBatchError("File version error"); return false;
    case VideoOpenResult::Damaged: PrintErrorReport(kErrorVideoFrame); return false;
  }
  return false;
}

void ReportPendingVideoError() {
  const int code = PendingErrorCode();
  // Any other code, including the negative one that means nothing is pending, is reported as a
  // video frame error.
  const bool known = code == kErrorFileNotFound || code == kErrorOutOfMemory;
  PrintErrorReport(known ? code : kErrorVideoFrame);
}

}  // namespace quendix
