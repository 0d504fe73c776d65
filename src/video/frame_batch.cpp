// Reading a batch of frames: records with their data, for playback from memory.
#include "video/frame_batch.h"

#include "core/error_channel.h"
#include "video/video_reader.h"

namespace quendix {

void FreeFrameBatch(FrameBatch& batch) {
  for (FrameRecordHandle& frame : batch.frames) frame.reset();
  batch.count = 0;
  batch.bytes = 0;
  batch.damaged = false;
}

std::int64_t LoadFrameBatch(FrameBatch& batch, std::string_view path, std::int64_t position) {
  FreeFrameBatch(batch);
  VideoReader reader;
  ColorChart palette{};
  if (OpenVideoReader(reader, path, palette) != VideoOpenResult::Opened) return 0;
  reader.position = kVideoFramesOffset + position;
  const bool codeWaiting = PendingErrorCode() >= 0;
  while (batch.count < kFramesPerBatch && !VideoReaderAtEnd(reader)) {
    const std::int64_t start = reader.position;
    FrameRecordHandle frame = ReadNextVideoFrame(reader);
    if (!frame) {
      // The reader raised 21 or 22; playback goes on with what was read, so the code is taken.
      const int code = codeWaiting ? -1 : TakePendingError();
      if (code == kErrorOutOfMemory) return start - kVideoFramesOffset;
      batch.damaged = code == kErrorVideoFrame;
      return 0;
    }
    batch.bytes += frame->dataLength;
    batch.frames[batch.count++] = std::move(frame);
  }
  return VideoReaderAtEnd(reader) ? 0 : reader.position - kVideoFramesOffset;
}

}  // namespace quendix
