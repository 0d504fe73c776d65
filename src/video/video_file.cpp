// Video files (".VDO"): appending full and delta frames, reading the header, counting and reading frames.
#include "video/video_file.h"

#include <new>
#include <vector>

#include "core/error_channel.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "video/row_tokens.h"
#include "video/run_encoder.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

// Appends compressed frames to a video file and reads back its header, frame counts and single
// frames. Both kinds of frame end in AppendFrame, which opens, writes and closes the file for one
// frame, so no state lasts between calls. The file must be begun by a full frame, since only that
// path can write the header and palette. The reading functions open a VideoReader and step over
// frames from the first one, so reaching frame n costs n skips.
static_assert(sizeof(VideoHeaderTail) == kVideoHeaderBytes - 2, "the version and the tail make the header");

// The order is the file layout: 2 bytes of version, the 14 of the tail, then the palette. The
// chain stops at the first failed write.
bool WriteHeaderAndPalette(DosFile& file, const ColorChart& palette, const VideoHeaderTail& tail) {
  return WriteI16(file, kVideoVersion) && WriteDosFile(file, tail.data(), tail.size()) &&
         WriteDosFile(file, palette.data(), palette.size());
}

// Frame header (x, y, width, height, screen offset written as 0, data length), then the data.
bool WriteFrame(DosFile& file, const FrameRecord& record) {
  // The data length goes out as 32 bits although the record counts it in 16. A record without data
  // ends after its 16 header bytes.
  return WriteI16(file, record.x) && WriteI16(file, record.y) && WriteI16(file, record.width) &&
         WriteI16(file, record.height) && WriteI32(file, 0) && WriteI32(file, record.dataLength) &&
         (record.dataLength == 0 || WriteDosFile(file, record.data.data(), record.dataLength));
}

// Appends the frame, with the header and palette first when given. 20 when the file cannot be
// opened, 22 when a write fails.
bool AppendFrame(std::string_view path, const FrameRecord& record, const ColorChart* newFilePalette,
                 const VideoHeaderTail& tail = {}) {
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Append);
  if (!file) {
    RaiseError(kErrorFileNotFound);
    return false;
  }
  // A new file gets its header and palette through the same handle, in front of the frame; if they
  // fail, the frame is not tried.
  bool written =
      (newFilePalette == nullptr || WriteHeaderAndPalette(*file, *newFilePalette, tail)) && WriteFrame(*file, record);
  // The close stands first in the && so that it runs even after a failed write, and a failure seen
  // only on closing still counts.
  written = CloseDosFile(std::move(file)) && written;
  if (!written) RaiseError(kErrorVideoFrame);
  return written;
}

// The delta rows of the picture against the previous picture, each after its uint16 length.
int EncodeDeltaFrame(std::vector<std::uint8_t>& buffer, const std::uint8_t* picture, const std::uint8_t* previousPicture) {
  // Packs the rows without gaps, each starting where the one before it ended. An unchanged row
  // still takes its two length bytes, so two equal pictures give 200 * 2 = 400 bytes.
  int total = 0;
  for (int row = 0; row < kScreenHeight; ++row) {
    const int offset = row * kScreenWidth;
    std::uint8_t* entry = buffer.data() + total;
    const int length = EncodeDeltaRow(entry + kRowEntryHeaderBytes, picture + offset, previousPicture + offset);
    // The length is known only once the row is encoded, so the tokens go in behind a gap of two
    // bytes that is filled here.
    WriteRowEntryLength(entry, length);
    total += kRowEntryHeaderBytes + length;
  }
  return total;
}

}  // namespace

std::int32_t AppendFullFrame(std::string_view path, const std::uint8_t* picture, const ColorChart& palette,
                             const VideoHeaderTail& tail) {
  FrameRecordHandle record = CaptureRect(picture, 0, 0, kScreenWidth, kScreenHeight);
  // A waiting key drops the picture even when its compression succeeded; nothing is appended.
  if (!record || KeyWaiting()) return 0;
  return AppendFrameRecord(path, *record, palette, tail);
}

std::int32_t AppendFrameRecord(std::string_view path, const FrameRecord& record, const ColorChart& palette,
                               const VideoHeaderTail& tail) {
  // Must be asked before AppendFrame opens the file, as the answer decides whether a header is
  // written. For an existing file palette and tail go unused.
  const bool exists = DosFileExists(path);
  if (!AppendFrame(path, record, exists ? nullptr : &palette, tail)) return 0;
  return record.dataLength;
}

std::int32_t AppendDeltaFrame(std::string_view path, const std::uint8_t* picture, const std::uint8_t* previousPicture) {
  // Without this check the append could begin a file that has neither header nor palette.
  if (!DosFileExists(path)) {
    RaiseError(kErrorFileNotFound);
    return 0;
  }
  FrameRecord record;
  record.width = kScreenWidth;
  record.height = kScreenHeight;
  std::vector<std::uint8_t> buffer;
  try {
    // Room for the worst case, 200 * (640 + 2) = 128400 bytes, because the row encoder is given no
    // buffer size to check against.
    buffer.resize(static_cast<std::size_t>(kScreenHeight) * (kMaxDeltaRowBytes + kRowEntryHeaderBytes));
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorLanguageMemory);
    return 0;
  }
  const int length = EncodeDeltaFrame(buffer, picture, previousPicture);
  // Tested before the length is cut to 16 bits. Rows that change throughout as literals still fit:
  // 2 + (2 + 255) + (2 + 65) = 326 bytes each, 65200 in all. Rows broken into many short runs can
  // exceed the limit.
  if (length > kMaxFrameDataBytes) {
    CompressRect(record, picture, 0, 0, kScreenWidth, kScreenHeight);  // too noisy for a delta
    if (record.dataLength == 0) return 0;
  } else {
    // Shrunk to the bytes used before the move, so that the record's data and dataLength agree.
    buffer.resize(static_cast<std::size_t>(length));
    record.data = std::move(buffer);
    record.dataLength = static_cast<std::uint16_t>(length);
  }
  if (!AppendFrame(path, record, nullptr)) return 0;
  return record.dataLength;
}

// A result of 1 does not by itself mean success: a missing or damaged file gives it too, and only
// the raised error tells them apart.
int ReadVideoHeader(ColorChart& palette, std::string_view path) {
  VideoReader reader;
  switch (OpenVideoReader(reader, path, palette)) {
    case VideoOpenResult::Opened:
      return 1;
    case VideoOpenResult::NotFound:
      RaiseError(kErrorFileNotFound);
      return 1;
    case VideoOpenResult::WrongVersion:
      return 0;
    case VideoOpenResult::Damaged:
      RaiseError(kErrorVideoFrame);
      return 1;
  }
  return 0;
}

// Each read continues where the last one stopped, so version and tail must be read in this order.
// The palette is not looked at; tail counts only when the result is true.
bool ReadVideoHeaderTail(std::string_view path, VideoHeaderTail& tail) {
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Read);
  std::int16_t version = 0;
  return file && ReadI16(*file, version) && version == kVideoVersion &&
         ReadDosFile(*file, tail.data(), tail.size()) == tail.size();
}

int CountVideoFrames(std::string_view path, std::int32_t& bytes) {
  // Cleared first, so that the early returns leave 0 and not the caller's old value.
  bytes = 0;
  VideoReader reader;
  ColorChart palette{};
  switch (OpenVideoReader(reader, path, palette)) {
    case VideoOpenResult::NotFound:
      return 0;
    case VideoOpenResult::WrongVersion:
      return -1;
    case VideoOpenResult::Damaged:
      RaiseError(kErrorVideoFrame);
      return 0;
    case VideoOpenResult::Opened:
      break;
  }
  int count = 0;
  while (!VideoReaderAtEnd(reader)) {
    if (!SkipVideoFrame(reader, bytes)) {
      RaiseError(kErrorVideoFrame);
      // The frames counted so far are still returned, together with the raised error.
      break;
    }
    ++count;
  }
  return count;
}

bool WalkVideoFrames(std::string_view path, VideoFrameWalk& walk) {
  walk = VideoFrameWalk{};
  VideoReader reader;
  ColorChart palette{};
  if (OpenVideoReader(reader, path, palette) != VideoOpenResult::Opened) return false;
  walk.size = reader.size;
  while (!VideoReaderAtEnd(reader) && SkipVideoFrame(reader, walk.bytes)) ++walk.frames;
  // Relies on a failed skip leaving the position at the start of the frame it could not pass; the
  // test for a partial frame starts from there too.
  walk.wholeEnd = reader.position;
  walk.partialFrame = TrailingPartialFrame(reader);
  return true;
}

bool VideoHeaderCutOff(std::string_view path, std::int64_t& length) {
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Read);
  if (!file || !SeekDosFile(*file, 0, SEEK_END)) return false;
  length = TellDosFile(*file);
  // An empty file does not count as cut off. The seek back to the start is needed because
  // measuring the length left the position at the end.
  if (length <= 0 || length >= kVideoFramesOffset || !SeekDosFile(*file, 0, SEEK_SET)) return false;
  std::uint8_t version[2] = {0, 0};
  const std::size_t got = ReadDosFile(*file, version, sizeof version);
  // The version is stored low byte first, so a one-byte file can be judged by 02h alone, while a
  // longer one must go on with 00h.
  return got >= 1 && version[0] == (kVideoVersion & 0xFF) && (got < 2 || version[1] == (kVideoVersion >> 8));
}

std::int64_t CutPartialFrame(std::string_view path, int& kept) {
  VideoFrameWalk walk;
  kept = 0;
  if (!WalkVideoFrames(path, walk)) return -1;
  kept = walk.frames;
  // Nothing follows the whole frames, so the file is left as it is.
  if (walk.wholeEnd >= walk.size) return 0;
  // Only a tail recognised as one unfinished frame is cut; other damage leaves the file unchanged.
  // With 5000 bytes and whole frames up to 4600, the result is 400.
  if (!walk.partialFrame || !CutDosFile(path, walk.wholeEnd)) return -1;
  return walk.size - walk.wholeEnd;
}

bool CutVideoAfterFrame(std::string_view path, int keep) {
  VideoReader reader;
  ColorChart palette{};
  if (keep < 0 || OpenVideoReader(reader, path, palette) != VideoOpenResult::Opened) return false;
  std::int32_t bytes = 0;
  for (int k = 0; k < keep; ++k) {
    // Too few frames end the call before anything is cut.
    if (VideoReaderAtEnd(reader) || !SkipVideoFrame(reader, bytes)) return false;
  }
  const std::int64_t end = reader.position;
  // The reader's handle is released before the file is cut by its path; the position needed was
  // saved above.
  reader.file.reset();
  return CutDosFile(path, end);
}

FrameRecordHandle ReadVideoFrame(std::string_view path, int n) {
  VideoReader reader;
  ColorChart palette{};
  const VideoOpenResult opened = OpenVideoReader(reader, path, palette);
  if (opened != VideoOpenResult::Opened) {
    RaiseError(opened == VideoOpenResult::NotFound ? kErrorFileNotFound : kErrorVideoFrame);
    return nullptr;
  }
  std::int32_t bytes = 0;
  // A negative n skips the loop and ends in the same error as a frame past the end.
  bool found = n >= 0;
  for (int i = 0; found && i < n; ++i) found = SkipVideoFrame(reader, bytes);
  // With three frames, n = 3 passes all three skips and stands at the end, so the end must be
  // tested as well.
  if (!found || VideoReaderAtEnd(reader)) {
    RaiseError(kErrorVideoFrame);
    return nullptr;
  }
  return ReadNextVideoFrame(reader);
}

}  // namespace quendix
