// Reading a video file frame after frame, and drawing each frame over the picture before it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/system_config.h"
#include "platform/dos_files.h"
#include "video/frame_record.h"

namespace quendix {

constexpr std::int16_t kVideoVersion = 2;
constexpr int kVideoHeaderBytes = 16;
constexpr int kVideoFramesOffset = 784;  // header and palette
constexpr int kFrameHeaderBytes = 16;
constexpr std::int32_t kMaxFrameLengthInFile = 0xFFFF;  // a record holds its length in 16 bits

enum class VideoOpenResult { Opened, NotFound, WrongVersion, Damaged };

// An open video file, positioned at its next frame.
struct VideoReader {
  DosFileHandle file;
  std::int64_t size = 0;      // bytes in the file
  std::int64_t position = 0;  // offset of the next frame
};

// Opens the file, checks the version and reads the palette (the chart is changed only when the
// result is Opened). Raises nothing; the caller chooses the report.
VideoOpenResult OpenVideoReader(VideoReader& reader, std::string_view path, ColorChart& palette);
bool VideoReaderAtEnd(const VideoReader& reader);
// Steps over the next frame, adding its data length to bytes. False when its header is cut off,
// its length is below 0 or above 65535, or its data runs past the end of the file.
bool SkipVideoFrame(VideoReader& reader, std::int32_t& bytes);
// True when the bytes left from the reader's position are the start of one frame the writer was
// cut off in: fewer than a frame header, or a header of the form every writer gives (320 x 200
// from the top-left corner, a length up to 65535) whose data runs past the end of the file.
bool TrailingPartialFrame(VideoReader& reader);
// Reads the next frame into a new record. Null with 22 raised when the frame is damaged (as for
// SkipVideoFrame, or its data is not a sound record), with 21 when it cannot be allocated.
FrameRecordHandle ReadNextVideoFrame(VideoReader& reader);

// The picture of a video: 64000 bytes in screen order, all 0 before the first frame, as after the
// mode set of the player.
using VideoPicture = std::array<std::uint8_t, 320 * 200>;
enum class FrameReadStatus { Drawn, EndOfFile, Failed };
struct FrameReadResult {
  FrameReadStatus status;
  int code;  // Failed: the code raised, 22 for a damaged frame, 21 when memory ran out; else 0
};
// Reads the next frame and draws it over the picture: Drawn; EndOfFile when no frame is left
// (nothing raised, the picture unchanged); Failed with the code it raised (the picture unchanged).
FrameReadResult DecodeNextVideoFrame(VideoReader& reader, VideoPicture& picture);

// A full picture: covers the whole screen from the top-left corner with literal and fill runs.
bool IsFullPicture(const FrameRecord& record);

}  // namespace quendix
