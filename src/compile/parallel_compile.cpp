// The parallel compile: jobs handed to the workers, frames kept in order, the rest rendered here.
#include "compile/parallel_compile.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "interpreter/document_checks.h"
#include "compile/frame_messages.h"
#include "interpreter/picture_passes.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "script/random_generator.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

constexpr int kPollInterval_ms = 50;
// Frames handed out beyond the one the file waits for, per worker: what may wait in memory.
constexpr int kFramesAheadPerWorker = 16;
// Jobs a worker holds: the one it renders and the next, so that it never waits for the compile.
constexpr std::size_t kJobsPerWorker = 2;

struct WorkerSlot {
  ChildProcessHandle process;
  MessageBytes received;
  std::deque<FrameJobMessage> jobs;  // what it has yet to send, the frame it sends next first
};

struct ParallelCompile {
  AnimationDocument& document;
  SystemConfig& config;
  const CompileStart& start;
  const CompileOptions& options;
  ParallelReport& report;
  RenderRecords records;
  std::vector<WorkerSlot> workers;
  std::map<int, FrameDoneMessage> arrived;
  std::set<int> orphaned;  // frames of workers that ended before sending them
  int toHand = 0;          // the first frame no worker has been given
  int toKeep = 0;          // the frame the file waits for
  int appended = -1;       // the last frame appended to the file
  int saved = -1;          // the frame whose global table the global variables file holds
  int partIndex = 0;
  CompileOutcome outcome;
};

void StartWorkers(ParallelCompile& compile, const FrameWorkers& workers) {
  const CompileStartMessage start{*compile.records.globals};
  const MessageBytes message = EncodeCompileStart(start);
  const int wanted = std::min(workers.count, compile.start.endFrame - compile.start.firstFrame);
  for (int k = 0; k < wanted; ++k) {
    ChildProcessHandle process = workers.start ? workers.start() : nullptr;
    if (!process || !SendToChild(*process, message.data(), message.size())) continue;
    compile.workers.push_back(WorkerSlot{std::move(process), {}, {}});
  }
  compile.report.workers = static_cast<int>(compile.workers.size());
}

// The worker's unsent frames are rendered here when their turn comes.
void LoseWorker(ParallelCompile& compile, std::size_t index) {
  WorkerSlot& worker = compile.workers[index];
  for (const FrameJobMessage& job : worker.jobs) {
    for (int k = 0; k < job.count; ++k) compile.orphaned.insert(job.first + k);
  }
  ++compile.report.workersLost;
  StopChildProcess(std::move(worker.process));
  compile.workers.erase(compile.workers.begin() + static_cast<std::ptrdiff_t>(index));
}

// Runs of frames to the workers that have room for one: shorter towards the end, so that the
// workers finish together, and never longer than a worker's share of the look-ahead, so that on
// a long animation the first workers do not take it all while the others wait.
void HandOutJobs(ParallelCompile& compile) {
  const int workers = static_cast<int>(compile.workers.size());
  constexpr int kLongestRun = kFramesAheadPerWorker / static_cast<int>(kJobsPerWorker);
  for (std::size_t k = 0; k < compile.workers.size(); ++k) {
    WorkerSlot& worker = compile.workers[k];
    const int remaining = compile.start.endFrame - compile.toHand;
    const int ahead = compile.toKeep + kFramesAheadPerWorker * workers - compile.toHand;
    if (worker.jobs.size() >= kJobsPerWorker || remaining <= 0 || ahead <= 0) continue;
    const int share = std::clamp((remaining + 2 * workers - 1) / (2 * workers), 1, kLongestRun);
    const int count = std::min({ahead, remaining, share});
    const FrameJobMessage job{compile.toHand, count};
    const MessageBytes message = EncodeFrameJob(job);
    worker.jobs.push_back(job);
    compile.toHand += count;
    if (!SendToChild(*worker.process, message.data(), message.size())) LoseWorker(compile, k--);
  }
}

// Takes the worker's whole messages off what it sent; false when it cannot be trusted any more: a
// frame it was not asked for next, or a rendered frame that is no whole picture.
bool TakeMessages(ParallelCompile& compile, WorkerSlot& worker) {
  FrameDoneMessage message;
  for (;;) {
    switch (TakeFrameDone(worker.received, message)) {
      case ReceiveState::kIncomplete: return true;
      case ReceiveState::kBroken: return false;
      case ReceiveState::kFrame: break;
    }
    if (worker.jobs.empty() || message.frame != worker.jobs.front().first) return false;
    // What goes into the video as it came must be a whole picture that a player can show.
    if (message.rendered && !IsFullPicture(FullFrameRecord(message.data))) return false;
    FrameJobMessage& job = worker.jobs.front();
    ++job.first;
    if (--job.count == 0) worker.jobs.pop_front();
    compile.arrived[message.frame] = std::move(message);
  }
}

// Waits a little for the workers and takes what they sent.
void Receive(ParallelCompile& compile) {
  std::vector<ChildProcess*> processes;
  for (const WorkerSlot& worker : compile.workers) processes.push_back(worker.process.get());
  const std::vector<int> ready = WaitForChildOutput(processes, kPollInterval_ms);
  for (auto k = ready.rbegin(); k != ready.rend(); ++k) {  // from the back, so losing one keeps the others' places
    const auto index = static_cast<std::size_t>(*k);
    WorkerSlot& worker = compile.workers[index];
    std::uint8_t buffer[65536];
    const std::size_t got = ReceiveFromChild(*worker.process, buffer, sizeof buffer);
    worker.received.insert(worker.received.end(), buffer, buffer + got);
    if (got == 0 || !TakeMessages(compile, worker)) LoseWorker(compile, index);
  }
}

void Append(ParallelCompile& compile, int frame, const FrameRecord* record) {
  if (AppendCompiledFrame(compile.config, compile.start, compile.document.chart, record,
                          compile.records.buffers->picture, compile.outcome)) {
    compile.appended = frame;
  }
}

// A frame no worker rendered whole, rendered here and appended.
void RenderHere(ParallelCompile& compile, int frame) {
  ++compile.report.framesRenderedHere;
  RenderRun run{compile.config, *compile.records.globals, *compile.records.view, *compile.records.buffers};
  if (RenderAnimationFrame(compile.document, frame, FrameTime(compile.start.timing, frame), run, compile.partIndex)) {
    Append(compile, frame, nullptr);
  }
}

// A frame the worker broke on is rendered here, so that the break is reported as in order.
void KeepArrived(ParallelCompile& compile, FrameDoneMessage& message) {
  if (!message.rendered) return RenderHere(compile, message.frame);
  const FrameRecord record = FullFrameRecord(std::move(message.data));
  compile.partIndex = static_cast<int>(ListedObjects(compile.document));  // as after a whole frame
  Append(compile, message.frame, &record);
}

// The table after the last frame appended. Such frames write no global, so it is the table they
// began with, TIME and COUNT those of that frame; saved once for the frames appended together,
// which spares a flushed file for every one of them while the workers go on.
void SaveGlobals(ParallelCompile& compile) {
  if (compile.appended <= compile.saved) return;
  GlobalTable& table = *compile.records.globals;
  table.time = FrameTime(compile.start.timing, compile.appended);
  table.count = static_cast<std::int16_t>(compile.appended);
  SaveCompiledGlobals(compile.config, compile.start, table, compile.outcome);
  compile.saved = compile.appended;
}

// Keeps every frame that can be kept now, in order, asking for a stop request before each and
// while it waits; false once the compile is over (all frames kept, a break, or a stop request).
bool KeepFramesInOrder(ParallelCompile& compile) {
  while (compile.toKeep < compile.start.endFrame) {
    if (StopRequested(compile.options)) {
      compile.outcome.stopped = true;
      return false;
    }
    auto found = compile.arrived.find(compile.toKeep);
    const bool here = compile.orphaned.count(compile.toKeep) != 0 || compile.workers.empty();
    if (found == compile.arrived.end() && !here) return true;
    if (found != compile.arrived.end()) {
      KeepArrived(compile, found->second);
      compile.arrived.erase(found);
    } else {
      RenderHere(compile, compile.toKeep);
    }
    ++compile.toKeep;
    if (KeyWaiting()) return false;
    if (compile.options.progress) {
      compile.options.progress({compile.toKeep, compile.start.endFrame, compile.start.firstFrame});
    }
  }
  return false;
}

bool KeepFrames(ParallelCompile& compile) {
  const bool goOn = KeepFramesInOrder(compile);
  SaveGlobals(compile);
  return goOn;
}

void EndWorkers(ParallelCompile& compile) {
  for (WorkerSlot& worker : compile.workers) {
    if (worker.jobs.empty()) {
      EndChildProcess(std::move(worker.process));
    } else {
      StopChildProcess(std::move(worker.process));
    }
  }
  compile.workers.clear();
}

}  // namespace

CompileOutcome CompileFramesInParallel(AnimationDocument& document, SystemConfig& config, const CompileStart& start,
                                       std::uint8_t* picture, const CompileOptions& options, const FrameWorkers& workers,
                                       ParallelReport& report) {
  const std::int64_t start_us = MonotonicTimeUs();
  ParallelCompile compile{document, config, start, options, report, AllocateRenderRecords(picture)};
  compile.outcome.bytes = start.bytes;
  compile.toHand = compile.toKeep = start.firstFrame;
  if (!KeyWaiting()) StartGlobals(*compile.records.globals, config, start);
  if (!KeyWaiting() && !start.continued) {
    // The table the frames begin with, saved first: the table is saved once for frames appended
    // together, and a kill in between must leave one that says which frames it follows.
    compile.appended = start.firstFrame - 1;
    compile.saved = start.firstFrame - 2;
    SaveGlobals(compile);
  }
  SeedRandom(1);
  if (!KeyWaiting()) StartWorkers(compile, workers);
  HandOutJobs(compile);
  while (!KeyWaiting() && KeepFrames(compile)) {
    Receive(compile);
    HandOutJobs(compile);  // first, so that a worker that finished a job has the next at once
  }
  EndWorkers(compile);
  compile.outcome.broken = KeyWaiting();
  compile.outcome.frame = compile.toKeep;
  if (compile.outcome.broken) compile.outcome.objectName = BrokenObjectName(document, compile.partIndex);
  compile.outcome.elapsed_ms = (MonotonicTimeUs() - start_us) / 1000;
  return compile.outcome;
}

}  // namespace quendix
