// quendix-batch export: frames of a video file as PNG pictures or as one looping animated GIF.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/batch_command.h"
#include "app/batch_output.h"
#include "app/batch_video.h"
#include "app/command_line.h"
#include "app/picture_files.h"
#include "core/error_code.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

enum class ExportKind { Picture, Folder, Animation };

struct ExportRequest {
  std::string video;   // the video's host path, as typed
  std::string output;  // -o
  ExportKind kind = ExportKind::Picture;
  int frame = 0;
  int fps = 10;  // the playback speed of the shipped configuration
};

bool EndsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  std::string end = text.substr(text.size() - tail.size());
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == tail;
}

std::optional<ExportKind> KindOf(const std::string& output) {
  if (output.empty()) return std::nullopt;
  if (output.back() == '/' || std::filesystem::is_directory(output)) return ExportKind::Folder;
  if (EndsWith(output, ".png")) return ExportKind::Picture;
  if (EndsWith(output, ".gif")) return ExportKind::Animation;
  return std::nullopt;
}

// The request, or the problem with the combination of -o, --frame and --fps.
std::optional<ExportRequest> ReadRequest(const BatchRun& run, std::string& problem) {
  ExportRequest request;
  request.video = run.positionals[0];
  request.output = *OptionValue(run, "-o");
  const std::optional<ExportKind> kind = KindOf(request.output);
  if (!kind) {
    problem = "-o names a .png or .gif file or a folder";
    return std::nullopt;
  }
  request.kind = *kind;
  const std::optional<int> frame = NumberOption(run, "--frame");
  const std::optional<int> fps = NumberOption(run, "--fps");
  if (frame && request.kind != ExportKind::Picture) problem = "--frame goes with a .png output";
  if (fps && request.kind != ExportKind::Animation) problem = "--fps goes with a .gif output";
  if (!problem.empty()) return std::nullopt;
  request.frame = frame.value_or(request.frame);
  request.fps = fps.value_or(request.fps);
  return request;
}

// Draws the next frame over the picture; prints the report when the frame is damaged, or
// "Video frame error" when the file ends before the frame that was asked for.
bool NextPicture(VideoReader& reader, VideoPicture& picture) {
  const FrameReadResult read = DecodeNextVideoFrame(reader, picture);
  if (read.status == FrameReadStatus::Drawn) return true;
  PrintErrorReport(read.status == FrameReadStatus::Failed ? read.code : kErrorVideoFrame);
  return false;
}

bool CannotWrite(const std::string& path) {
  PrintHostError("Cannot write " + path);
  return false;
}

bool ExportPicture(VideoReader& reader, const ExportRequest& request, const RgbPalette& palette) {
  VideoPicture picture{};
  for (int n = 0; n <= request.frame; ++n) {
    if (VideoReaderAtEnd(reader)) {  // the frame asked for is past the last one
      PrintHostError(ErrorReportLine(SystemConfig{}, kErrorVideoFrame) + ": " + request.video + " holds " +
                      std::to_string(n) + (n == 1 ? " frame" : " frames") +
                      (n > 0 ? ", --frame takes 0 to " + std::to_string(n - 1) : std::string()));
      return false;
    }
    if (!NextPicture(reader, picture)) return false;
  }
  return WritePng(request.output, picture, palette) || CannotWrite(request.output);
}

bool ExportFolder(VideoReader& reader, const ExportRequest& request, const RgbPalette& palette) {
  std::error_code error;
  std::filesystem::create_directories(request.output, error);
  const std::string stem = std::filesystem::path(request.video).stem().string();
  VideoPicture picture{};
  for (int n = 0; !VideoReaderAtEnd(reader); ++n) {
    if (!NextPicture(reader, picture)) return false;
    char number[16];
    std::snprintf(number, sizeof number, "_%04d.png", n);
    const std::string path = (std::filesystem::path(request.output) / (stem + number)).string();
    if (!WritePng(path, picture, palette)) return CannotWrite(path);
  }
  return true;
}

bool ExportAnimation(VideoReader& reader, const ExportRequest& request, const RgbPalette& palette) {
  if (VideoReaderAtEnd(reader)) {
    PrintErrorReport(kErrorVideoFrame);  // a GIF needs at least one frame
    return false;
  }
  GifWriter writer;
  if (!OpenGif(writer, request.output, palette, request.fps)) {
    CloseGif(writer);
    return CannotWrite(request.output);
  }
  VideoPicture picture{};
  bool written = true;
  while (written && !VideoReaderAtEnd(reader)) {
    if (!NextPicture(reader, picture)) {
      CloseGif(writer);
      return false;
    }
    written = PutGifFrame(writer, picture);
  }
  return (CloseGif(writer) && written) || CannotWrite(request.output);
}

}  // namespace

int RunExportCommand(const BatchRun& run) {
  std::string problem;
  const std::optional<ExportRequest> request = ReadRequest(run, problem);
  if (!request) return RefuseUsage(run, problem);
  VideoReader reader;
  ColorChart chart{};
  if (!OpenVideoOrReport(reader, *FileArgument(run, "FILE.VDO"), chart)) return kStatusFailed;
  const RgbPalette palette = EightBitPalette(chart);
  bool exported = false;
  switch (request->kind) {
    case ExportKind::Picture: exported = ExportPicture(reader, *request, palette); break;
    case ExportKind::Folder: exported = ExportFolder(reader, *request, palette); break;
    case ExportKind::Animation: exported = ExportAnimation(reader, *request, palette); break;
  }
  return exported ? 0 : kStatusFailed;
}

}  // namespace quendix
