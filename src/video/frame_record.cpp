// FrameRecord: compressing rectangles of graphics memory and decoding records onto a picture.
#include "video/frame_record.h"

#include <cstring>
#include <new>

#include "core/error_channel.h"
#include "platform/machine.h"
#include "video/row_tokens.h"

namespace quendix {
namespace {

bool RectOnScreen(int x, int y, int width, int height) {
  return x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight;
}

// The tokens of one row entry stay inside the entry and cover at most width pixels.
bool RowIsSound(const std::uint8_t* p, const std::uint8_t* rowEnd, int width) {
  int covered = 0;
  while (p < rowEnd) {
    if (rowEnd - p < kTokenBytes) return false;
    const RowToken token = ReadRowToken(p);
    if (rowEnd - p < token.bytes) return false;
    p += token.bytes;
    covered += token.pixels;
    if (covered > width) return false;
  }
  return true;
}

template <bool kTransparent>
void DecodeRow(const std::uint8_t* p, const std::uint8_t* rowEnd, std::uint8_t* pixel) {
  while (p < rowEnd) {
    const RowToken token = ReadRowToken(p);
    const std::uint8_t* literal = p + kTokenBytes;
    if (token.kind == RowTokenKind::Literal) {
      if constexpr (kTransparent) {
        for (int i = 0; i < token.pixels; ++i) {
          if (literal[i] != 0) pixel[i] = literal[i];
        }
      } else {
        std::memcpy(pixel, literal, static_cast<std::size_t>(token.pixels));
      }
    } else if (token.kind == RowTokenKind::Fill && (!kTransparent || token.colour != 0)) {
      std::memset(pixel, token.colour, static_cast<std::size_t>(token.pixels));
    }
    p += token.bytes;
    pixel += token.pixels;
  }
}

// Decodes a sound record; each row entry starts at its row's first pixel.
template <bool kTransparent>
void DecodeRows(const FrameRecord& record, std::uint8_t* picture) {
  const std::uint8_t* p = record.data.data();
  std::uint8_t* rowStart = picture + record.screenOffset;
  for (int row = 0; row < record.height; ++row, rowStart += kScreenWidth) {
    const std::uint8_t* rowEnd = p + kRowEntryHeaderBytes + ReadRowEntryLength(p);
    DecodeRow<kTransparent>(p + kRowEntryHeaderBytes, rowEnd, rowStart);
    p = rowEnd;
  }
}

template <bool kTransparent>
void DrawOnPicture(const FrameRecord& record, std::uint8_t* picture) {
  if (record.dataLength == 0) return;
  if (!FrameRecordIsSound(record)) {
    RaiseError(kErrorVideoFrame);
    return;
  }
  DecodeRows<kTransparent>(record, picture);
}

// The rows' entries, each a uint16 length and the row's tokens, written in one pass into output
// (room for the worst case: 2 + 2 * width bytes a row); returns the bytes written.
int EncodeRect(std::uint8_t* output, const std::uint8_t* screen, int offset, int width, int height) {
  int total = 0;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* entry = output + total;
    const int length = EncodeRuns(entry + kRowEntryHeaderBytes, screen + offset + row * kScreenWidth, width);
    WriteRowEntryLength(entry, length);
    total += kRowEntryHeaderBytes + length;
  }
  return total;
}

constexpr std::size_t kWorstRectBytes = static_cast<std::size_t>(kScreenHeight) * (kRowEntryHeaderBytes + 2 * kScreenWidth);

// The encoder's working room for the largest rectangle, made once per thread; null (nothing
// raised) when it cannot be allocated.
std::uint8_t* EncodingRoom() {
  thread_local std::unique_ptr<std::uint8_t[]> room;
  if (!room) room.reset(new (std::nothrow) std::uint8_t[kWorstRectBytes]);
  return room.get();
}

}  // namespace

void CompressRect(FrameRecord& record, const std::uint8_t* picture, int x, int y, int width, int height) {
  record.x = static_cast<std::int16_t>(x);
  record.y = static_cast<std::int16_t>(y);
  record.width = static_cast<std::int16_t>(width);
  record.height = static_cast<std::int16_t>(height);
  record.screenOffset = static_cast<std::uint16_t>(y * kScreenWidth + x);
  record.dataLength = 0;
  record.data.clear();
  if (width <= 0 || height <= 0) return;
  if (!RectOnScreen(x, y, width, height)) {
    RaiseError(kErrorVideoFrame);  // nothing outside graphics memory is read
    return;
  }
  std::uint8_t* room = EncodingRoom();
  if (room == nullptr) {
    RaiseError(kErrorOutOfMemory);
    return;
  }
  const int size = EncodeRect(room, picture, record.screenOffset, width, height);
  if (size > kMaxFrameDataBytes) {
    RaiseError(kErrorVideoFrame);
    return;
  }
  try {
    record.data.assign(room, room + size);
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorOutOfMemory);
    return;
  }
  record.dataLength = static_cast<std::uint16_t>(size);
}

FrameRecordHandle CaptureRect(const std::uint8_t* picture, int x, int y, int width, int height) {
  FrameRecordHandle record(new (std::nothrow) FrameRecord);
  if (!record) {
    RaiseError(kErrorOutOfMemory);
    return nullptr;
  }
  CompressRect(*record, picture, x, y, width, height);
  return record;
}

void RestoreRect(FrameRecordHandle record, std::uint8_t* picture) {
  if (!record) return;
  ShowFrameRecord(*record, picture);
  FreeFrameRecord(std::move(record));
}

void FreeFrameRecord(FrameRecordHandle record) { record.reset(); }

// Sound: no data at all; or data of exactly dataLength bytes holding exactly height row entries
// (each a uint16 n and n bytes of whole tokens, a literal's bytes inside the entry, at most width
// pixels covered), for a rectangle of 1..320 x 1..200 pixels from screenOffset that does not
// cross the right edge or the bottom of the screen.
bool FrameRecordIsSound(const FrameRecord& record) {
  if (record.data.size() != record.dataLength) return false;
  if (record.dataLength == 0) return true;
  const int column = record.screenOffset % kScreenWidth;
  const int row = record.screenOffset / kScreenWidth;
  if (record.width < 1 || record.height < 1 || !RectOnScreen(column, row, record.width, record.height)) return false;
  const std::uint8_t* p = record.data.data();
  const std::uint8_t* end = p + record.dataLength;
  for (int i = 0; i < record.height; ++i) {
    if (end - p < kRowEntryHeaderBytes) return false;
    const int length = ReadRowEntryLength(p);
    const std::uint8_t* tokens = p + kRowEntryHeaderBytes;
    if (end - tokens < length || !RowIsSound(tokens, tokens + length, record.width)) return false;
    p = tokens + length;
  }
  return p == end;
}

void ShowFrameRecord(const FrameRecord& record, std::uint8_t* picture) { DrawOnPicture<false>(record, picture); }

void OverlayFrameRecord(const FrameRecord& record, std::uint8_t* picture) {
  DrawOnPicture<true>(record, picture);
}

bool DecodeFrameRecord(const FrameRecord& record, std::uint8_t* picture) {
  if (!FrameRecordIsSound(record)) return false;
  if (record.dataLength != 0) DecodeRows<false>(record, picture);
  return true;
}

}  // namespace quendix
