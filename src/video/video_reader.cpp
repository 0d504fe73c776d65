// Reading a video file frame after frame, and drawing each frame over the picture before it.
#include "video/video_reader.h"

#include <new>

#include "core/error_channel.h"
#include "video/row_tokens.h"

namespace quendix {
namespace {

// Walks a video file by the offset of the next frame that the reader keeps, together with the size
// measured once at opening. Each frame header is read after a seek to that offset, so the file's
// own pointer carries nothing from one call to the next. The offset moves on only when a frame has
// passed its checks, by its header and data length. OpenVideoReader must have returned Opened
// before the other functions are used, as they read through its file.
std::int64_t FileSize(DosFile& file) {
  if (!SeekDosFile(file, 0, SEEK_END)) return 0;
  const std::int64_t size = TellDosFile(file);
  // The version is read next without a seek of its own, so the file has to be back at its start.
  SeekDosFile(file, 0, SEEK_SET);
  return size < 0 ? 0 : size;
}

// Reads the 16-byte header of the next frame into the record's fields; checks its length against
// the file. The file is left at the frame's data.
bool ReadFrameHeader(VideoReader& reader, FrameRecord& record, std::int32_t& length) {
  if (reader.size - reader.position < kFrameHeaderBytes) return false;
  std::int32_t offset = 0;
  DosFile& file = *reader.file;
  if (!SeekDosFile(file, reader.position, SEEK_SET) || !ReadI16(file, record.x) || !ReadI16(file, record.y) ||
      !ReadI16(file, record.width) || !ReadI16(file, record.height) || !ReadI32(file, offset) ||
      !ReadI32(file, length)) {
    return false;
  }
  // Must come before the narrowing to 16 bits below, where a length of 65536 would turn into 0.
  if (length < 0 || length > kMaxFrameLengthInFile) return false;
  // With 1000 bytes in the file and the frame at 784, 1000 - 784 - 16 leaves 200: a length of 200
  // passes, 201 does not.
  if (reader.size - reader.position - kFrameHeaderBytes < length) return false;
  record.screenOffset = static_cast<std::uint16_t>(offset & 0xFFFF);
  record.dataLength = static_cast<std::uint16_t>(length);
  return true;
}

// Reads the frame's data into the record; 0, or the code raised (21, 22).
int ReadFrameData(VideoReader& reader, FrameRecord& record) {
  try {
    record.data.resize(record.dataLength);
  } catch (const std::bad_alloc&) {
    return RaiseError(kErrorOutOfMemory);
  }
  const bool complete =
      record.dataLength == 0 || ReadDosFile(*reader.file, record.data.data(), record.dataLength) == record.dataLength;
  if (!complete || !FrameRecordIsSound(record)) return RaiseError(kErrorVideoFrame);
  return 0;
}

// Reads the next frame into a new record; 0, or the code raised (21, 22) with record null.
int ReadFrame(VideoReader& reader, FrameRecordHandle& record) {
  record.reset(new (std::nothrow) FrameRecord);
  if (!record) return RaiseError(kErrorOutOfMemory);
  std::int32_t length = 0;
  // ReadFrameHeader only returns false, which lets SkipVideoFrame use it without raising anything;
  // the code for a bad header is therefore raised here. ReadFrameData has already raised its own.
  int code = ReadFrameHeader(reader, *record, length) ? ReadFrameData(reader, *record) : RaiseError(kErrorVideoFrame);
  if (code != 0) {
    record.reset();
    return code;
  }
  // Reached only by a complete, sound frame. After a failure the position still names the same
  // frame, so another call meets it again.
  reader.position += kFrameHeaderBytes + length;
  return 0;
}

// The tokens of one row (of a sound record): literal and fill runs covering exactly width pixels.
bool RowIsFull(const std::uint8_t* p, const std::uint8_t* rowEnd, int width) {
  int covered = 0;
  for (; p < rowEnd;) {
    const RowToken token = ReadRowToken(p);
    // A skip leaves pixels of the picture before, so one is enough to make the row depend on it.
    // Otherwise the runs are added up: 200 and 120 pixels fill a width of 320.
    if (token.kind == RowTokenKind::Skip) return false;
    covered += token.pixels;
    p += token.bytes;
  }
  return covered == width;
}

}  // namespace

VideoOpenResult OpenVideoReader(VideoReader& reader, std::string_view path, ColorChart& palette) {
  reader.file = OpenDosFile(path, DosOpenMode::Read);
  if (!reader.file) return VideoOpenResult::NotFound;
  reader.size = FileSize(*reader.file);
  std::int16_t version = 0;
  if (!ReadI16(*reader.file, version) || version != kVideoVersion) return VideoOpenResult::WrongVersion;
  ColorChart chart{};
  // Only the version has been read so far; the seek passes the rest of the header to the palette,
  // which ends where the frames begin, at 784.
  if (!SeekDosFile(*reader.file, kVideoHeaderBytes, SEEK_SET) ||
      ReadDosFile(*reader.file, chart.data(), chart.size()) != chart.size()) {
    return VideoOpenResult::Damaged;
  }
  palette = chart;
  reader.position = kVideoFramesOffset;
  return VideoOpenResult::Opened;
}

// A file of exactly 784 bytes is at its end right after opening: a video without frames.
bool VideoReaderAtEnd(const VideoReader& reader) { return reader.position >= reader.size; }

// The data is neither read nor checked, so a frame can be skipped here that ReadNextVideoFrame
// refuses. The total is added to, not reset, and the caller sets its start.
bool SkipVideoFrame(VideoReader& reader, std::int32_t& bytes) {
  FrameRecord header;
  std::int32_t length = 0;
  if (!ReadFrameHeader(reader, header, length)) return false;
  reader.position += kFrameHeaderBytes + length;
  bytes += length;
  return true;
}

bool TrailingPartialFrame(VideoReader& reader) {
  const std::int64_t left = reader.size - reader.position;
  if (left <= 0) return false;
  if (left < kFrameHeaderBytes) return true;
  DosFile& file = *reader.file;
  std::int16_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t offset = 0, length = 0;
  if (!SeekDosFile(file, reader.position, SEEK_SET) || !ReadI16(file, x) || !ReadI16(file, y) ||
      !ReadI16(file, width) || !ReadI16(file, height) || !ReadI32(file, offset) || !ReadI32(file, length)) {
    return false;
  }
  // With 500 bytes left, 484 follow the header: a length of 600 means a frame cut off, while 484
  // is a whole frame and gives false.
  return x == 0 && y == 0 && width == 320 && height == 200 && offset == 0 && length >= 0 &&
         length <= kMaxFrameLengthInFile && left - kFrameHeaderBytes < length;
}

FrameRecordHandle ReadNextVideoFrame(VideoReader& reader) {
  FrameRecordHandle record;
  // The code is dropped because the null record already tells of the failure. At the end of the
  // file this raises the damaged frame error too, so ask VideoReaderAtEnd first.
  ReadFrame(reader, record);
  return record;
}

FrameReadResult DecodeNextVideoFrame(VideoReader& reader, VideoPicture& picture) {
  if (VideoReaderAtEnd(reader)) return {FrameReadStatus::EndOfFile, 0};
  FrameRecordHandle record;
  int code = ReadFrame(reader, record);
  // ReadFrame has already stepped past the frame, so a failure to draw it, unlike a failure to
  // read it, leaves the reader at the following one.
  if (code == 0 && !DecodeFrameRecord(*record, picture.data())) code = RaiseError(kErrorVideoFrame);
  if (code != 0) return {FrameReadStatus::Failed, code};
  return {FrameReadStatus::Drawn, 0};
}

bool IsFullPicture(const FrameRecord& record) {
  // Soundness comes first because the walk below follows the row lengths without checking them
  // against the end of the data.
  if (!FrameRecordIsSound(record) || record.dataLength == 0) return false;
  if (record.screenOffset != 0 || record.width != 320 || record.height != 200) return false;
  const std::uint8_t* p = record.data.data();
  for (int row = 0; row < record.height; ++row) {
    const std::uint8_t* tokens = p + kRowEntryHeaderBytes;
    const int length = ReadRowEntryLength(p);
    if (!RowIsFull(tokens, tokens + length, record.width)) return false;
    p = tokens + length;
  }
  return true;
}

}  // namespace quendix
