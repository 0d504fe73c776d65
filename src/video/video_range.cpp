// The range mark in a video file's header tail, field by field.
#include "video/video_range.h"

#include <cstdint>

namespace quendix {
namespace {

// Packs a frame range into the 14 tail bytes and unpacks it again: the mark at 0, then three
// 32-bit fields at 2, 6 and 10, which fill the tail exactly. Encoding checks nothing; decoding
// refuses a tail without the mark or with impossible numbers.
constexpr std::uint8_t kRangeMark[2] = {'F', 'R'};

// Lowest byte first: 300 is stored as 2C 01 00 00.
void PutU32(VideoHeaderTail& tail, int at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) tail[static_cast<std::size_t>(at + k)] = static_cast<std::uint8_t>(value >> (8 * k));
}

std::uint32_t GetU32(const VideoHeaderTail& tail, int at) {
  std::uint32_t value = 0;
  // Widened before the shift, since a byte promoted to int could overflow when shifted by 24.
  for (int k = 0; k < 4; ++k) value |= static_cast<std::uint32_t>(tail[static_cast<std::size_t>(at + k)]) << (8 * k);
  return value;
}

}  // namespace

VideoHeaderTail EncodeVideoRange(const VideoRange& range) {
  VideoHeaderTail tail{};
  tail[0] = kRangeMark[0];
  tail[1] = kRangeMark[1];
  PutU32(tail, 2, static_cast<std::uint32_t>(range.first));
  PutU32(tail, 6, static_cast<std::uint32_t>(range.count));
  PutU32(tail, 10, range.fingerprint);
  return tail;
}

std::optional<VideoRange> DecodeVideoRange(const VideoHeaderTail& tail) {
  if (tail[0] != kRangeMark[0] || tail[1] != kRangeMark[1]) return std::nullopt;
  VideoRange range;
  range.first = static_cast<std::int32_t>(GetU32(tail, 2));
  range.count = static_cast<std::int32_t>(GetU32(tail, 6));
  range.fingerprint = GetU32(tail, 10);
  // Frames past the largest frame number belong to no animation.
  if (range.first < 0 || range.count < 1 || range.first > INT32_MAX - range.count) return std::nullopt;
  return range;
}

}  // namespace quendix
