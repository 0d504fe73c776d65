// Video files (".VDO"): a 16-byte header, the palette, then full or delta frames to the end.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/system_config.h"
#include "video/frame_record.h"

namespace quendix {

// The fourteen header bytes after the version: zero in every file the environment writes; the
// frame range files of quendix-batch keep their range there (app/batch_frame_ranges.h).
using VideoHeaderTail = std::array<std::uint8_t, 14>;

// Compresses the whole picture (64000 bytes, row 0 at the top) and appends it; a new file gets the
// header (with tail after the version) and the palette first. Returns the data length, or 0 with
// the code pending: 21/22 from the compression (or a waiting key), 20 when the file cannot be
// opened, 22 when writing fails.
std::int32_t AppendFullFrame(std::string_view path, const std::uint8_t* picture, const ColorChart& palette,
                             const VideoHeaderTail& tail = {});
// Appends a frame compressed before (a full picture of the whole screen) in the same way.
std::int32_t AppendFrameRecord(std::string_view path, const FrameRecord& record, const ColorChart& palette,
                               const VideoHeaderTail& tail = {});
// Encodes picture against the previous picture (64000 bytes each) and appends it as a delta frame;
// the file must exist (20 otherwise). A delta above 65500 bytes is appended as a full frame
// instead, since a record cannot hold it. Returns the data length, or 0 with the code pending
// (19 when the buffer cannot be allocated, 22 when writing fails).
std::int32_t AppendDeltaFrame(std::string_view path, const std::uint8_t* picture, const std::uint8_t* previousPicture);
// 1 with the palette read (version 2); 0 for another version, chart unchanged; 1 with 20 raised
// when the file cannot be opened, 1 with 22 raised when the palette is cut off.
int ReadVideoHeader(ColorChart& palette, std::string_view path);
// The header's tail of a video file of version 2; false when there is none (no file, another
// version, a header cut short).
bool ReadVideoHeaderTail(std::string_view path, VideoHeaderTail& tail);
// Frame count and, in bytes, the sum of their data lengths: 0 for a missing file, -1 for another
// version. A damaged file raises 22 and gives the frames before the damage.
int CountVideoFrames(std::string_view path, std::int32_t& bytes);
// A walk over the frames of a video file of version 2.
struct VideoFrameWalk {
  int frames = 0;             // whole frames from the start
  std::int32_t bytes = 0;     // their data bytes
  std::int64_t wholeEnd = 0;  // where they end
  std::int64_t size = 0;      // the file's length
  bool partialFrame = false;  // what follows them is one frame cut off in writing (a kill, a full disk)
};
// False for a missing file, another version or a palette cut short.
bool WalkVideoFrames(std::string_view path, VideoFrameWalk& walk);
// True for a file that ends inside the header and palette a new video begins with, as a kill
// leaves it: 1 to 783 bytes and, as far as they go, of version 2. Its length in length.
bool VideoHeaderCutOff(std::string_view path, std::int64_t& length);
// Cuts a file whose frames end in a frame cut off in writing back to its whole frames; the
// bytes cut (0 when it ends with a whole frame), or -1 when it is damaged otherwise or cannot be
// cut. The frames kept are in kept.
std::int64_t CutPartialFrame(std::string_view path, int& kept);
// Cuts the file back to its first `keep` whole frames; false when it holds fewer or cannot be cut.
bool CutVideoAfterFrame(std::string_view path, int keep);
// Frame n (0 = first) with its data; null with 20 (no file), 22 (another version, the file ends
// before frame n, a damaged frame) or 21 raised.
FrameRecordHandle ReadVideoFrame(std::string_view path, int n);

}  // namespace quendix
