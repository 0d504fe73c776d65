// What a parallel compile and its worker processes say to each other through their pipes, as
// bytes: the start of the compile, the frames to render, and each rendered frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "script/global_table.h"
#include "video/frame_record.h"

namespace quendix {

using MessageBytes = std::vector<std::uint8_t>;

// Sent once to every worker: the global table the compile started from.
struct CompileStartMessage {
  GlobalTable table;
};
// Frames first .. first + count - 1, to be rendered in order.
struct FrameJobMessage {
  int first = 0;
  int count = 0;
};
// One frame as a worker rendered it.
struct FrameDoneMessage {
  int frame = 0;
  bool rendered = false;  // false: the frame broke (the compile renders it itself to report it)
  std::vector<std::uint8_t> data;  // the full frame's compressed data (x, y 0, 320 x 200)
};

MessageBytes EncodeCompileStart(const CompileStartMessage& message);
MessageBytes EncodeFrameJob(const FrameJobMessage& message);
MessageBytes EncodeFrameDone(const FrameDoneMessage& message);

// Byte counts of the two messages a worker reads.
int CompileStartMessageBytes();
int FrameJobMessageBytes();
std::optional<CompileStartMessage> DecodeCompileStart(const MessageBytes& bytes);
std::optional<FrameJobMessage> DecodeFrameJob(const MessageBytes& bytes);

// What the front of the received bytes holds: a whole frame (taken off the front), not yet
// enough, or bytes that are no message (the worker cannot be trusted any more).
enum class ReceiveState { kFrame, kIncomplete, kBroken };
ReceiveState TakeFrameDone(MessageBytes& received, FrameDoneMessage& message);

// The record of a frame's data: the whole screen from the top-left corner.
FrameRecord FullFrameRecord(std::vector<std::uint8_t> data);

}  // namespace quendix
