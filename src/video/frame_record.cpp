// FrameRecord: compressing rectangles of graphics memory and decoding records onto a picture.
#include "video/frame_record.h"

#include <cstring>
#include <new>

#include "core/error_channel.h"
#include "platform/machine.h"

namespace quendix {
namespace {

constexpr std::uint8_t kLiteralMark = 0x00;
constexpr std::uint8_t kSkipMark = 0xFF;

int RowLength(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

bool RectOnScreen(int x, int y, int width, int height) {
  return x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight;
}

// The tokens of one row entry stay inside the entry and cover at most width pixels.
bool RowIsSound(const std::uint8_t* p, const std::uint8_t* rowEnd, int width) {
  int covered = 0;
  while (p < rowEnd) {
    if (rowEnd - p < 2) return false;
    const int b0 = p[0];
    const int b1 = p[1];
    p += 2;
    if (b1 == kLiteralMark) {
      if (rowEnd - p < b0) return false;
      p += b0;
    }
    covered += b1 == kLiteralMark || b1 == kSkipMark ? b0 : b1;
    if (covered > width) return false;
  }
  return true;
}

template <bool kTransparent>
void DecodeRow(const std::uint8_t* p, const std::uint8_t* rowEnd, std::uint8_t* pixel) {
  while (p < rowEnd) {
    const int b0 = p[0];
    const int b1 = p[1];
    p += 2;
    if (b1 == kLiteralMark) {
      if constexpr (kTransparent) {
        for (int i = 0; i < b0; ++i) {
          if (p[i] != 0) pixel[i] = p[i];
        }
      } else {
        std::memcpy(pixel, p, static_cast<std::size_t>(b0));
      }
      p += b0;
      pixel += b0;
    } else if (b1 == kSkipMark) {
      pixel += b0;
    } else {
      if (!kTransparent || b0 != 0) std::memset(pixel, b0, static_cast<std::size_t>(b1));
      pixel += b1;
    }
  }
}

// Decodes a sound record; each row entry starts at its row's first pixel.
template <bool kTransparent>
void DecodeRows(const FrameRecord& record, std::uint8_t* picture) {
  const std::uint8_t* p = record.data.data();
  std::uint8_t* rowStart = picture + record.screenOffset;
  for (int row = 0; row < record.height; ++row, rowStart += kScreenWidth) {
    const std::uint8_t* rowEnd = p + 2 + RowLength(p);
    DecodeRow<kTransparent>(p + 2, rowEnd, rowStart);
    p = rowEnd;
  }
}

template <bool kTransparent>
void DrawOnScreen(const FrameRecord& record) {
  if (record.dataLength == 0) return;
  if (!FrameRecordIsSound(record)) {
    RaiseError(kErrorVideoFrame);
    return;
  }
  DecodeRows<kTransparent>(record, TheDisplay().graphics.data());
}

// The rows' entries, each a uint16 length and the row's tokens, written in one pass into output
// (room for the worst case: 2 + 2 * width bytes a row); returns the bytes written.
int EncodeRect(std::uint8_t* output, const std::uint8_t* screen, int offset, int width, int height) {
  int total = 0;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* entry = output + total;
    const int length = EncodeRuns(entry + 2, screen + offset + row * kScreenWidth, width);
    entry[0] = static_cast<std::uint8_t>(length & 0xFF);
    entry[1] = static_cast<std::uint8_t>(length >> 8);
    total += 2 + length;
  }
  return total;
}

constexpr std::size_t kWorstRectBytes = static_cast<std::size_t>(kScreenHeight) * (2 + 2 * kScreenWidth);

// The encoder's working room for the largest rectangle, made once per thread; null (nothing
// raised) when it cannot be allocated.
std::uint8_t* EncodingRoom() {
  thread_local std::unique_ptr<std::uint8_t[]> room;
  if (!room) room.reset(new (std::nothrow) std::uint8_t[kWorstRectBytes]);
  return room.get();
}

}  // namespace

void CompressRect(FrameRecord& record, int x, int y, int width, int height) {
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
  const int size = EncodeRect(room, TheDisplay().graphics.data(), record.screenOffset, width, height);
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

FrameRecordHandle CaptureRect(int x, int y, int width, int height) {
  FrameRecordHandle record(new (std::nothrow) FrameRecord);
  if (!record) {
    RaiseError(kErrorOutOfMemory);
    return nullptr;
  }
  CompressRect(*record, x, y, width, height);
  return record;
}

void RestoreRect(FrameRecordHandle record) {
  if (!record) return;
  ShowFrameRecord(*record);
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
    if (end - p < 2) return false;
    const int length = RowLength(p);
    if (end - p - 2 < length || !RowIsSound(p + 2, p + 2 + length, record.width)) return false;
    p += 2 + length;
  }
  return p == end;
}

void ShowFrameRecord(const FrameRecord& record) { DrawOnScreen<false>(record); }

void OverlayFrameRecord(const FrameRecord& record) { DrawOnScreen<true>(record); }

bool DecodeFrameRecord(const FrameRecord& record, std::uint8_t* picture) {
  if (!FrameRecordIsSound(record)) return false;
  if (record.dataLength != 0) DecodeRows<false>(record, picture);
  return true;
}

}  // namespace quendix
