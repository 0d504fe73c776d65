// Fuzz target: the messages between a parallel compile and its workers, as a worker reads the
// start and its jobs and as the compile takes frames off what a worker sent. A message that
// decodes encodes back to the very bytes; a stream is taken apart into whole frames, each of them
// its own bytes again, until the rest is too short or is no message.
//
// Input: the start message, a frame job, then what a worker sent, joined by the part separator.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compile/frame_messages.h"
#include "fuzz_machine.h"

namespace quendix {
namespace {

MessageBytes BytesOf(std::string_view part) { return MessageBytes(part.begin(), part.end()); }

void CheckStart(const MessageBytes& bytes) {
  const std::optional<CompileStartMessage> start = DecodeCompileStart(bytes);
  if (!start) return;
  FuzzCheck(EncodeCompileStart(*start) == bytes, "a start message that decodes encodes back to its bytes");
  FuzzCheck(start->table.globalCount >= 0 && start->table.globalCount <= kGlobalLimit,
            "a decoded start message has at most 100 globals");
}

void CheckJob(const MessageBytes& bytes) {
  const std::optional<FrameJobMessage> job = DecodeFrameJob(bytes);
  if (!job) return;
  FuzzCheck(EncodeFrameJob(*job) == bytes, "a frame job that decodes encodes back to its bytes");
  FuzzCheck(job->first >= 0 && job->count >= 1 && job->first <= INT32_MAX - job->count,
            "a decoded job names frames that exist");
}

// Takes frames off the stream as the compile does after every read from a worker: the bytes in
// pieces of the sizes a pipe may give, each piece followed by every whole frame it completes.
void CheckStream(const MessageBytes& stream) {
  MessageBytes received;
  std::size_t fed = 0;
  std::size_t taken = 0;
  const std::size_t piece = stream.empty() ? 1 : 1 + stream[0] % 97;
  for (bool broken = false; !broken && fed < stream.size();) {
    const std::size_t more = std::min(piece, stream.size() - fed);
    received.insert(received.end(), stream.begin() + static_cast<std::ptrdiff_t>(fed),
                    stream.begin() + static_cast<std::ptrdiff_t>(fed + more));
    fed += more;
    for (;;) {
      const std::size_t before = received.size();
      FrameDoneMessage message;
      const ReceiveState state = TakeFrameDone(received, message);
      if (state == ReceiveState::kBroken) broken = true;
      if (state != ReceiveState::kFrame) {
        FuzzCheck(received.size() == before, "only a whole frame is taken off what was received");
        break;
      }
      const MessageBytes encoded = EncodeFrameDone(message);
      FuzzCheck(encoded.size() == before - received.size(), "a frame takes off its own bytes");
      FuzzCheck(std::equal(encoded.begin(), encoded.end(), stream.begin() + static_cast<std::ptrdiff_t>(taken)),
                "a frame taken off encodes back to its bytes");
      FuzzCheck(message.data.size() <= static_cast<std::size_t>(kMaxFrameDataBytes),
                "a frame's data fits a frame record");
      taken += encoded.size();
    }
  }
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  const std::vector<std::string_view> parts = SplitParts(InputText(data, size), 3);
  CheckStart(BytesOf(parts[0]));
  CheckJob(BytesOf(parts[1]));
  CheckStream(BytesOf(parts[2]));
  return 0;
}
