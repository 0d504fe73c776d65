// The worker side of a parallel compile: start message, jobs, one frame message per frame.
#include "compile/frame_server.h"

#include "core/error_channel.h"
#include "compile/frame_carry.h"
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

struct FrameWorker {
  FrameSeries series;
  RenderRun run;
  LastPlotted carried;     // where this worker's last frame left the position
  int carriedFor = -1;     // that frame
  bool findFirst = false;  // the frames use their incoming position: find it before a job's first frame
};

// Whether the worker has to guess where the frame before left the position.
bool GuessesIncoming(const FrameWorker& worker, int frame) {
  return frame != worker.series.origin && worker.carriedFor != frame - 1;
}

LastPlotted IncomingPosition(FrameWorker& worker, int frame) {
  if (frame == worker.series.origin) return worker.series.originPosition;
  if (worker.carriedFor == frame - 1) return worker.carried;
  if (!worker.findFirst) return TheLastPlotted();
  return FindStartingPosition(worker.series, frame, worker.run, kWorkerPositionReach).value_or(TheLastPlotted());
}

// Whether what the frame hands on depends on the position it found: its picture measured from
// it, or the position it leaves follows from it (a frame that plots nothing leaves it as found).
bool DependsOnIncoming(const FrameCarry& carry) { return carry.usedIncoming || carry.outgoingInherited; }

FrameDoneMessage RenderJobFrame(FrameWorker& worker, int frame) {
  const bool guessed = GuessesIncoming(worker, frame);
  FrameCarry carry;
  int partIndex = 0;
  bool rendered = RenderCarriedFrame(worker.series, frame, worker.run, partIndex, IncomingPosition(worker, frame),
                                     true, carry);
  if (rendered && guessed && DependsOnIncoming(carry) && !worker.findFirst) {
    // The frame follows from where the frame before left off: from now on that is found first.
    worker.findFirst = true;
    const std::optional<LastPlotted> found = FindStartingPosition(worker.series, frame, worker.run, kWorkerPositionReach);
    if (found) rendered = RenderCarriedFrame(worker.series, frame, worker.run, partIndex, *found, true, carry);
  }
  // The compile keeps the picture and the position left only from the position it knows.
  FrameDoneMessage done{frame, false, DependsOnIncoming(carry), carry.incoming, carry.outgoing, {}};
  if (rendered) {
    FrameRecordHandle record = CaptureRect(0, 0, 320, 200);
    if (record && !KeyWaiting()) {
      done.rendered = true;
      done.data = std::move(record->data);
    }
  }
  if (KeyWaiting()) TakePendingError();  // the compile renders a broken frame itself, in order
  worker.carried = carry.outgoing;
  worker.carriedFor = frame;
  return done;
}

}  // namespace

int ServeFrames(AnimationDocument& document, SystemConfig& config, const FrameIndependence& rule) {
  const std::optional<MessageBytes> startBytes = ReadMessage(CompileStartMessageBytes());
  const std::optional<CompileStartMessage> start = startBytes ? DecodeCompileStart(*startBytes) : std::nullopt;
  if (!start) return 1;
  RenderRecords records = AllocateRenderRecords();
  if (!records.buffers || !records.globals || !records.view) return 1;
  *records.globals = start->table;
  SeedRandom(1);
  FrameWorker worker{FrameSeries{document, ReadAnimationTiming(document), !rule.readsDrawing, start->origin,
                                 start->originPosition},
                     RenderRun{config, *records.globals, *records.view, *records.buffers}};
  while (const std::optional<MessageBytes> jobBytes = ReadMessage(FrameJobMessageBytes())) {
    const std::optional<FrameJobMessage> job = DecodeFrameJob(*jobBytes);
    if (!job) return 1;
    for (int k = 0; k < job->count; ++k) {
      const MessageBytes out = EncodeFrameDone(RenderJobFrame(worker, job->first + k));
      if (!WriteStandardOutput(out.data(), out.size())) return 1;
    }
  }
  return 0;
}

}  // namespace quendix
