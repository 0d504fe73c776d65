// The worker side of a parallel compile: start message, jobs, one frame message per frame.
#include "compile/frame_server.h"

#include <vector>

#include "core/error_channel.h"
#include "compile/animation_compile.h"
#include "compile/frame_messages.h"
#include "interpreter/picture_passes.h"
#include "platform/child_process.h"
#include "platform/console.h"
#include "script/random_generator.h"

namespace quendix {
namespace {

std::optional<MessageBytes> ReadMessage(int size) {
  MessageBytes bytes(static_cast<std::size_t>(size));
  if (!ReadStandardInput(bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

// A frame starts from a fresh picture, so it depends on its number and the table alone.
FrameDoneMessage RenderJobFrame(AnimationDocument& document, const AnimationTiming& timing, RenderRun& run,
                                int frame) {
  int partIndex = 0;
  FrameDoneMessage done{frame, false, {}};
  if (RenderAnimationFrame(document, frame, FrameTime(timing, frame), run, partIndex)) {
    FrameRecordHandle record = CaptureRect(run.buffers.picture, 0, 0, 320, 200);
    if (record && !KeyWaiting()) {
      done.rendered = true;
      done.data = std::move(record->data);
    }
  }
  if (KeyWaiting()) TakePendingError();  // the compile renders a broken frame itself, in order
  return done;
}

}  // namespace

int ServeFrames(AnimationDocument& document, SystemConfig& config) {
  const std::optional<MessageBytes> startBytes = ReadMessage(CompileStartMessageBytes());
  const std::optional<CompileStartMessage> start = startBytes ? DecodeCompileStart(*startBytes) : std::nullopt;
  if (!start) return 1;
  std::vector<std::uint8_t> picture(kRenderPixels);  // no screen shows a worker's frames
  RenderRecords records = AllocateRenderRecords(picture.data());
  if (!records.buffers || !records.globals || !records.view) return 1;
  *records.globals = start->table;
  SeedRandom(1);
  const AnimationTiming timing = ReadAnimationTiming(document);
  RenderRun run{config, *records.globals, *records.view, *records.buffers};
  while (const std::optional<MessageBytes> jobBytes = ReadMessage(FrameJobMessageBytes())) {
    const std::optional<FrameJobMessage> job = DecodeFrameJob(*jobBytes);
    if (!job) return 1;
    for (int k = 0; k < job->count; ++k) {
      const MessageBytes out = EncodeFrameDone(RenderJobFrame(document, timing, run, job->first + k));
      if (!WriteStandardOutput(out.data(), out.size())) return 1;
    }
  }
  return 0;
}

}  // namespace quendix
