// A batch of up to 200 frames of a video file, read into memory before they are played.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "video/frame_record.h"

namespace quendix {

constexpr int kFramesPerBatch = 200;

struct FrameBatch {
  std::array<char, 16> name{};  // the video's name without extension
  std::int16_t count = 0;       // frames in the batch, 0..200
  std::int32_t bytes = 0;       // the sum of their data lengths
  bool damaged = false;         // a damaged frame ended the batch
  std::array<FrameRecordHandle, kFramesPerBatch> frames;
};

// Empties the batch, then reads the frames of the video file from position (bytes after the
// first frame's offset; 0 is the first frame) until the batch holds 200 or the file ends.
// Returns where the next batch starts, or 0 when the file ends with this batch (a video of
// exactly 200 frames is one batch). A damaged frame ends the file there and marks the batch
// damaged; a frame that cannot be allocated ends the batch early, and the next batch starts
// with it. Raises nothing.
std::int64_t LoadFrameBatch(FrameBatch& batch, std::string_view path, std::int64_t position);
// Frees every frame of the batch and empties its counters.
void FreeFrameBatch(FrameBatch& batch);

}  // namespace quendix
