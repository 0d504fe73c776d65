// The messages of a parallel compile, field by field, little-endian.
#include "compile/frame_messages.h"

#include <cstdint>

#include "compile/globals_file.h"

namespace quendix {
namespace {

// Turns the three messages of a parallel compile into bytes and back, each led by a tag byte that
// tells its kind. The start and job messages have fixed lengths, so their decoders refuse a wrong
// size before reading a field. A frame message varies in length and arrives in pieces, so
// TakeFrameDone works on a growing buffer and takes one whole message off its front per call.
constexpr std::uint8_t kStartTag = 'S';
constexpr std::uint8_t kJobTag = 'J';
constexpr std::uint8_t kFrameTag = 'F';
// Tag, rendered flag, frame number and data length: 10 bytes before the picture data.
constexpr std::size_t kFrameHeaderBytes = 1 + 1 + 4 + 4;

void PutU32(MessageBytes& out, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// Reads the fields of a message one after another; the caller has checked the length.
struct MessageReader {
  const MessageBytes& bytes;
  std::size_t at = 0;

  std::uint8_t U8() { return bytes[at++]; }
  std::uint32_t U32() {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) value |= static_cast<std::uint32_t>(bytes[at++]) << (8 * k);
    return value;
  }
  // Undoes the unsigned cast of the encoders, so a negative number comes back as it was: FF FF FF
  // FF reads as -1.
  int I32() { return static_cast<int>(static_cast<std::int32_t>(U32())); }
};

}  // namespace

MessageBytes EncodeCompileStart(const CompileStartMessage& message) {
  MessageBytes out{kStartTag};
  const std::vector<std::uint8_t> table = EncodeGlobalTable(message.table);
  out.insert(out.end(), table.begin(), table.end());
  return out;
}

MessageBytes EncodeFrameJob(const FrameJobMessage& message) {
  MessageBytes out{kJobTag};
  PutU32(out, static_cast<std::uint32_t>(message.first));
  PutU32(out, static_cast<std::uint32_t>(message.count));
  return out;
}

MessageBytes EncodeFrameDone(const FrameDoneMessage& message) {
  MessageBytes out{kFrameTag, static_cast<std::uint8_t>(message.rendered ? 1 : 0)};
  PutU32(out, static_cast<std::uint32_t>(message.frame));
  PutU32(out, static_cast<std::uint32_t>(message.data.size()));
  out.insert(out.end(), message.data.begin(), message.data.end());
  return out;
}

int CompileStartMessageBytes() { return 1 + kGlobalTableBytes; }
int FrameJobMessageBytes() { return 1 + 4 + 4; }

std::optional<CompileStartMessage> DecodeCompileStart(const MessageBytes& bytes) {
  if (bytes.size() != static_cast<std::size_t>(CompileStartMessageBytes()) || bytes[0] != kStartTag) return std::nullopt;
  CompileStartMessage message;
  // The tag is cut off first, because DecodeGlobalTable accepts exactly kGlobalTableBytes.
  const std::optional<GlobalTable> table = DecodeGlobalTable(MessageBytes(bytes.begin() + 1, bytes.end()));
  if (!table) return std::nullopt;
  message.table = *table;
  return message;
}

std::optional<FrameJobMessage> DecodeFrameJob(const MessageBytes& bytes) {
  if (bytes.size() != static_cast<std::size_t>(FrameJobMessageBytes()) || bytes[0] != kJobTag) return std::nullopt;
  MessageReader reader{bytes, 1};
  FrameJobMessage message;
  message.first = reader.I32();
  message.count = reader.I32();
  // Subtracting keeps the test itself from overflowing, which count >= 1 ahead of it ensures. A
  // job with first 2147483647 and count 1 is refused, so first + count always fits an int.
  if (message.first < 0 || message.count < 1 || message.first > INT32_MAX - message.count) return std::nullopt;
  return message;
}

// On kIncomplete the received bytes stay untouched and the next call starts again at the tag,
// though message may already hold the new flag and frame number.
ReceiveState TakeFrameDone(MessageBytes& received, FrameDoneMessage& message) {
  if (received.empty()) return ReceiveState::kIncomplete;
  if (received[0] != kFrameTag) return ReceiveState::kBroken;
  if (received.size() < kFrameHeaderBytes) return ReceiveState::kIncomplete;
  MessageReader reader{received, 1};
  const std::uint8_t rendered = reader.U8();
  if (rendered > 1) return ReceiveState::kBroken;  // a worker sends 0 or 1
  message.rendered = rendered == 1;
  message.frame = reader.I32();
  const std::uint32_t length = reader.U32();
  // Tested before waiting for the data, or a wild length would keep the caller waiting for bytes
  // that never come.
  if (length > static_cast<std::uint32_t>(kMaxFrameDataBytes)) return ReceiveState::kBroken;
  if (received.size() < kFrameHeaderBytes + length) return ReceiveState::kIncomplete;
  const auto data = received.begin() + static_cast<std::ptrdiff_t>(kFrameHeaderBytes);
  message.data.assign(data, data + length);
  // Erasing invalidates the iterators, so the data is copied out first. With 20 bytes received and
  // a length of 5, 15 go and the 5 left begin the next message.
  received.erase(received.begin(), data + length);
  return ReceiveState::kFrame;
}

FrameRecord FullFrameRecord(std::vector<std::uint8_t> data) {
  FrameRecord record;
  record.width = 320;
  record.height = 200;
  // The size is read before the move below empties data.
  record.dataLength = static_cast<std::uint16_t>(data.size());
  record.data = std::move(data);
  return record;
}

}  // namespace quendix
