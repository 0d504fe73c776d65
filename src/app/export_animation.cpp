// Writing the frames of a video into GIF, APNG, WebM and MP4 files.
#include "app/export_animation.h"

#include <cstdio>
#include <string>

#include "app/apng_writer.h"
#include "app/batch_output.h"
#include "app/frame_timing.h"
#include "app/mp4_writer.h"
#include "app/webm_writer.h"
#include "core/error_code.h"
#include "platform/host_streams.h"

namespace quendix {

namespace {

// One animated file being written, whichever its format.
struct AnimationSink {
  GifWriter gif;
  ApngWriter apng;
  WebmWriter webm;
  Mp4Writer mp4;
  int frame = 0;  // the number of the next frame of the video
};

// At a terminal, how far the export is: "frame 40 of 100", every ten frames and at the end.
void ShowProgress(int done, int count) {
  // With 25 frames this prints at 10, 20 and 25. The carriage return redraws the same line, and
  // only the last print ends it.
  if (done % 10 != 0 && done != count) return;
  std::fprintf(stderr, "\rframe %d of %d%s", done, count, done == count ? "\n" : "");
  std::fflush(stderr);
}

// Returns false in every case, so callers can write "step || CannotWrite(path)" and pass the
// failure on in one expression.
bool CannotWrite(const std::string& path) {
  PrintHostError("Cannot write " + path);
  return false;
}

void NoteGifFramesLeftOut(int frameCount, int framesPerSecond) {
  const int leftOut = GifFramesLeftOut(frameCount, framesPerSecond);
  if (leftOut == 0) return;
  PrintHostError("note: a GIF shows at most 50 frames a second, so " + std::to_string(leftOut) + " of " +
                 std::to_string(frameCount) + " frames are left out, evenly, to keep the video's length");
}

bool OpenSink(AnimationSink& sink, const AnimationRequest& request, int frameCount, const RgbPalette& palette) {
  const int width = ScaledWidth(request.look), height = ScaledHeight(request.look);
  // Used by the WebM and MP4 cases alone; GIF and APNG get their size and timing as separate
  // arguments.
  const VideoSettings settings{.width = width, .height = height, .framesPerSecond = request.framesPerSecond,
                               .lossless = request.lossless, .crf = request.crf};
  std::string problem;
  bool opened = false;
  switch (request.format) {
    case AnimationFormat::Gif:
      NoteGifFramesLeftOut(frameCount, request.framesPerSecond);
      // GIF and APNG give no reason when opening fails, so they return here with the general
      // message. WebM and MP4 fill in problem, which is printed after the switch.
      return OpenGif(sink.gif, request.output, palette, width, height) || CannotWrite(request.output);
    case AnimationFormat::Apng:
      return OpenApng(sink.apng, request.output, palette, width, height, frameCount, request.framesPerSecond) ||
             CannotWrite(request.output);
    case AnimationFormat::Webm: opened = OpenWebmVideo(sink.webm, request.output, settings, problem); break;
    case AnimationFormat::Mp4: opened = OpenMp4Video(sink.mp4, request.output, settings, problem); break;
  }
  if (!opened) PrintHostError(request.output + ": " + problem);
  return opened;
}

bool PutSinkFrame(AnimationSink& sink, const AnimationRequest& request, const ScaledPicture& picture,
                  const RgbPalette& palette) {
  // Advanced for every frame, including those a GIF leaves out, because GifTimeOf works from the
  // frame's number in the video and the progress display counts the same way.
  const int frame = sink.frame++;
  switch (request.format) {
    case AnimationFormat::Gif: {
      const GifFrameTime time = GifTimeOf(frame, request.framesPerSecond);
      // A frame left out on purpose counts as success; false would end the export.
      return !time.kept || PutGifFrame(sink.gif, picture, time.delayCentiseconds);
    }
    case AnimationFormat::Apng: return PutApngFrame(sink.apng, picture);
    case AnimationFormat::Webm: return PutWebmVideoFrame(sink.webm, picture, palette);
    case AnimationFormat::Mp4: return PutMp4VideoFrame(sink.mp4, picture, palette);
  }
  return false;
}

// Ends the file; discarded, the old one left as it was, when complete is false.
bool CloseSink(AnimationSink& sink, const AnimationRequest& request, bool complete) {
  bool closed = false;
  switch (request.format) {
    case AnimationFormat::Gif:
      // The failed mark has to be set before closing, as it is what tells the writer to discard
      // its file. The other formats do the same with their own writer.
      if (!complete) sink.gif.failed = true;
      closed = CloseGif(sink.gif);
      break;
    case AnimationFormat::Apng:
      if (!complete) sink.apng.failed = true;
      closed = CloseApng(sink.apng);
      break;
    case AnimationFormat::Webm:
      if (!complete) sink.webm.failed = true;
      closed = CloseWebmVideo(sink.webm);
      break;
    case AnimationFormat::Mp4:
      if (!complete) sink.mp4.failed = true;
      closed = CloseMp4Video(sink.mp4);
      break;
  }
  return closed;
}

}  // namespace

int CountFramesLeft(const std::string& dosPath) {
  // A reader of its own, so counting does not move the position of one the caller has open. The
  // palette is there only because opening asks for it.
  VideoReader counter;
  ColorChart palette{};
  // A file that cannot be opened gives -1 as well, which keeps it apart from 0, a video with no
  // frames left.
  if (OpenVideoReader(counter, dosPath, palette) != VideoOpenResult::Opened) return -1;
  int count = 0;
  std::int32_t bytes = 0;
  while (!VideoReaderAtEnd(counter)) {
    if (!SkipVideoFrame(counter, bytes)) return -1;
    ++count;
  }
  return count;
}

bool ExportAnimation(VideoReader& reader, int frameCount, const AnimationRequest& request, const RgbPalette& palette) {
  if (frameCount <= 0 || VideoReaderAtEnd(reader)) {
    PrintErrorReport(kErrorVideoFrame);  // an animation needs at least one frame
    return false;
  }
  AnimationSink sink;
  if (!OpenSink(sink, request, frameCount, palette)) {
    // OpenSink has already printed why it failed, so this only discards what was begun.
    CloseSink(sink, request, false);
    return false;
  }
  // Declared outside the loop because each frame is drawn over the one before; clearing it for
  // every frame would lose whatever a frame leaves unchanged.
  VideoPicture picture{};
  ScaledPicture scaled;
  const bool showProgress = StandardErrorIsTerminal();
  while (!VideoReaderAtEnd(reader)) {
    const FrameReadResult read = DecodeNextVideoFrame(reader, picture);
    if (read.status != FrameReadStatus::Drawn) {
      CloseSink(sink, request, false);
      if (showProgress) std::fputc('\n', stderr);  // the report on a line of its own
      // Only a Failed read carries its own error code. Any other status that is not Drawn is
      // reported as a video frame error, since the loop had just found the reader not at its end.
      PrintErrorReport(read.status == FrameReadStatus::Failed ? read.code : kErrorVideoFrame);
      return false;
    }
    ScalePicture(picture, request.look, scaled);
    if (!PutSinkFrame(sink, request, scaled, palette)) {
      CloseSink(sink, request, false);
      if (showProgress) std::fputc('\n', stderr);
      return CannotWrite(request.output);
    }
    // PutSinkFrame has already advanced the number, so it now equals the frames done: 1 after the
    // first.
    if (showProgress) ShowProgress(sink.frame, frameCount);
  }
  // Closing can still fail after every frame went in, so the export succeeds only when CloseSink
  // does.
  return CloseSink(sink, request, true) || CannotWrite(request.output);
}

}  // namespace quendix
