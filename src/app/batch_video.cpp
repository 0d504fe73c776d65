// Opening videos and reporting their failures for the video commands of quendix-batch.
#include "app/batch_video.h"

#include "app/batch_output.h"
#include "core/error_channel.h"

namespace quendix {

bool OpenVideoOrReport(VideoReader& reader, const std::string& dosPath, ColorChart& palette) {
  switch (OpenVideoReader(reader, dosPath, palette)) {
    case VideoOpenResult::Opened: return true;
    case VideoOpenResult::NotFound: PrintErrorReport(kErrorFileNotFound); return false;
    case VideoOpenResult::WrongVersion: PrintBatchError("File version error"); return false;
    case VideoOpenResult::Damaged: PrintErrorReport(kErrorVideoFrame); return false;
  }
  // Reached only by a result outside the four cases, which then counts as a failure without a
  // message.
  return false;
}

void ReportPendingVideoError() {
  const int code = PendingErrorCode();
  // These two codes keep their own report; every other code, and none pending, becomes the video
  // frame error.
  const bool known = code == kErrorFileNotFound || code == kErrorOutOfMemory;
  PrintErrorReport(known ? code : kErrorVideoFrame);
}

}  // namespace quendix
