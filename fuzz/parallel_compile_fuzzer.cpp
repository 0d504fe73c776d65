// Fuzz target: a parallel compile whose one worker sends what the input holds: a stream of frame
// messages, cut, out of turn, lying or damaged. The compile ends every time with every frame in
// the video as a whole picture and the global variables of the compile in order; and when no
// frame the worker sent holds another picture than the one of the compile in order, the video is
// that compile's byte for byte.
//
// Input: what the worker writes to its output (it ends when that is written).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "documents/object_file.h"
#include "compile/animation_compile.h"
#include "compile/frame_messages.h"
#include "compile/parallel_compile.h"
#include "fuzz_machine.h"
#include "platform/child_process.h"
#include "video/video_reader.h"
#include "platform/machine.h"

namespace quendix {
namespace {

constexpr int kFrames = 4;
constexpr const char* kVideo = "VIDEO/DOTS.VDO";
constexpr const char* kGlobals = "QUENDIX.VAR";

// A dot that steps to the right from frame to frame, each frame from COUNT alone.
AnimationDocument DotsAnimation(const SystemConfig& config) {
  AnimationDocument document = NewAnimationDocument("DOTS", *config.colours.colorChart);
  for (int i = 0; i < 768; ++i) document.chart[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 61);
  ObjectPart dot;
  SetFieldText(dot.name, "DOT");
  dot.lines = {"COMPILE"};
  document.parts = {dot};
  document.cameraLines = {"FOCUS 90\xF8"};
  SetFieldText(document.timeIncrement, "0.5");
  SetFieldText(document.frameCount, std::to_string(kFrames));
  return document;
}

void WriteDotObject(const SystemConfig& config) {
  ObjectDocument object = NewObjectDocument("DOT", *config.colours.colorChart);
  ObjectPart part;
  SetFieldText(part.name, "DOT");
  part.lines = {"COLOR 200 + COUNT", "PLOT COUNT * 10 + 0.5, 0, 160"};
  object.parts = {part};
  FuzzCheck(WriteObjectDocument("C:\\WORK\\DOT.WBJ", object), "the object file can be written");
}

CompileStart Start(AnimationDocument& document, const SystemConfig& config) {
  FuzzCheck(PrepareAnimationCompile(document), "the animation can be prepared");
  const VideoTarget target = DocumentVideoTarget(document);
  return StartCompile(document, config, target, InspectVideoFile(config, target), ExistingVideo::kReplace);
}

// Frame data of a video, frame by frame; each must be a whole picture.
std::vector<std::vector<std::uint8_t>> FramesOf(const std::string& video) {
  std::vector<std::vector<std::uint8_t>> frames;
  WriteDriveFile("FRAMES.VDO", video);
  VideoReader reader;
  ColorChart palette{};
  if (OpenVideoReader(reader, "C:\\FRAMES.VDO", palette) != VideoOpenResult::Opened) return frames;
  while (!VideoReaderAtEnd(reader)) {
    FrameRecordHandle record = ReadNextVideoFrame(reader);
    if (!record) break;
    FuzzCheck(IsFullPicture(*record), "every frame in the video is a whole picture");
    frames.push_back(record->data);
  }
  TakePendingError();
  return frames;
}

struct Compiled {
  std::string video;
  std::string globals;
  std::vector<std::vector<std::uint8_t>> frames;
};

// The compile one frame after another, made at the first input (on a drive made fresh again
// afterwards, so that every input starts alike).
const Compiled& InOrder(SystemConfig& config) {
  static std::unique_ptr<Compiled> compiled;
  if (compiled) return *compiled;
  WriteDotObject(config);
  AnimationDocument document = DotsAnimation(config);
  CompileStart start = Start(document, config);
  FuzzCheck(!CompileAnimationFrames(document, config, start, TheDisplay().graphics.data()).broken, "the animation compiles in order");
  const std::string video = ReadDriveFile(kVideo);
  compiled = std::make_unique<Compiled>(Compiled{video, ReadDriveFile(kGlobals), FramesOf(video)});
  FuzzCheck(compiled->frames.size() == kFrames, "the compile in order makes every frame");
  StartFuzzInput();
  return *compiled;
}

// Whether a frame message the compile may take holds another picture than the compile in order.
bool SendsAnotherPicture(const std::string& stream, const std::vector<std::vector<std::uint8_t>>& inOrder) {
  MessageBytes received(stream.begin(), stream.end());
  FrameDoneMessage message;
  while (TakeFrameDone(received, message) == ReceiveState::kFrame) {
    const bool known = message.frame >= 0 && message.frame < kFrames;
    if (message.rendered && (!known || message.data != inOrder[static_cast<std::size_t>(message.frame)])) return true;
  }
  return false;
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  const Compiled& inOrder = InOrder(config);
  WriteDotObject(config);

  const std::string stream(InputText(data, size));
  WriteDriveFile("WORKER.OUT", stream);
  const std::string output = DriveHostPath("WORKER.OUT");
  const FrameWorkers workers{1, [output] { return StartChildProcess({"/bin/cat", output}); }};
  AnimationDocument document = DotsAnimation(config);
  CompileStart start = Start(document, config);
  ParallelReport report;
  const CompileOutcome outcome = CompileFramesInParallel(document, config, start, TheDisplay().graphics.data(), {}, workers, report);
  FuzzCheck(!outcome.broken && outcome.frame == kFrames, "the compile makes every frame");
  FuzzCheck(PendingErrorCode() == -1, "the compile raises nothing");
  const std::string video = ReadDriveFile(kVideo);
  FuzzCheck(FramesOf(video).size() == kFrames, "the video holds every frame");
  FuzzCheck(ReadDriveFile(kGlobals) == inOrder.globals, "the global variables are those of the compile in order");
  if (!SendsAnotherPicture(stream, inOrder.frames)) {
    FuzzCheck(video == inOrder.video, "a worker that sends the pictures of the compile in order makes its video");
  }
  return 0;
}
