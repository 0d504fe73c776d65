// FrameRecord: a row-encoded rectangle of the picture, its encoders and its decoders.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "video/run_encoder.h"

namespace quendix {

// Compressed data: per row from the top, a uint16 n and n bytes of tokens (video/row_tokens.h).
struct FrameRecord {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint16_t screenOffset = 0;  // y * 320 + x, where decoding starts
  std::uint16_t dataLength = 0;    // bytes of compressed data, 0 = no data; always data.size()
  std::vector<std::uint8_t> data;
};

using FrameRecordHandle = std::unique_ptr<FrameRecord>;

constexpr int kMaxFrameDataBytes = 65500;  // the most a record may hold

// Every picture below is 64000 bytes, one palette index a pixel, row 0 at the top: the display's
// graphics memory when a screen shows it, or a picture of a render's own.

// Compresses the rectangle of picture into the record (fields set, data replaced).
// Raises 22 when the data would exceed 65500 bytes or the rectangle leaves the screen (the record
// is then left without data), 21 when it cannot be allocated. Width or height 0: no data.
void CompressRect(FrameRecord& record, const std::uint8_t* picture, int x, int y, int width, int height);
// A new record of the rectangle of picture, or null (21 raised) when it cannot be allocated.
FrameRecordHandle CaptureRect(const std::uint8_t* picture, int x, int y, int width, int height);
// Draws the record back onto picture and frees it; nothing for null.
void RestoreRect(FrameRecordHandle record, std::uint8_t* picture);
void FreeFrameRecord(FrameRecordHandle record);

// True when decoding the record stays inside its rows, its data and the screen: see frame_record.cpp.
bool FrameRecordIsSound(const FrameRecord& record);
// Decodes the record onto picture. A record that is not sound draws nothing and raises 22.
void ShowFrameRecord(const FrameRecord& record, std::uint8_t* picture);
// As ShowFrameRecord, colour 0 transparent: literal zeros and fill runs of colour 0 leave the pixel.
void OverlayFrameRecord(const FrameRecord& record, std::uint8_t* picture);
// Decodes onto a 64000-byte picture in screen order; false (nothing written) when not sound.
bool DecodeFrameRecord(const FrameRecord& record, std::uint8_t* picture);

}  // namespace quendix
