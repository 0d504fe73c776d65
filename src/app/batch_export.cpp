// quendix-batch export: frames of a video file as PNG pictures, or all of them as one animated
// GIF, APNG, WebM or MP4 file.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/batch_command.h"
#include "app/batch_output.h"
#include "app/batch_picture_options.h"
#include "app/batch_video.h"
#include "app/command_line.h"
#include "app/export_animation.h"
#include "app/picture_files.h"
#include "core/error_code.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

// Turns a video file into one PNG, a folder of numbered PNGs or a single GIF, the kind being read
// from the output name. The options are first gathered into a request and checked against that
// kind, so a wrong combination is refused before the video is opened. The chosen export then pulls
// frames in file order from one reader into one picture, since a frame may hold only changes to
// the one before it. Problems are printed where they arise, and the exporters pass up only success
// or failure.
enum class ExportKind { Picture, Folder, Animation };

struct ExportRequest {
  std::string video;   // the video's host path, as typed
  ExportKind kind = ExportKind::Picture;
  int frame = 0;
  AnimationRequest animation;  // the output, its format, look and timing
};

// Lossy video smears single pixels at scale 1 (4:2:0 colour), so it is made larger unless asked.
constexpr int kLossyVideoScale = 2;

// Only the text is lowered, so the tail must be given in lower case: "CLIP.PNG" ends with ".png".
bool EndsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  std::string end = text.substr(text.size() - tail.size());
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == tail;
}

// What -o names: a folder, a picture or an animation of a format.
std::optional<ExportKind> KindOf(const std::string& output, bool apng, AnimationFormat& format) {
  if (output.empty()) return std::nullopt;
  if (output.back() == '/' || std::filesystem::is_directory(output)) return ExportKind::Folder;
  if (EndsWith(output, ".png") && !apng) return ExportKind::Picture;
  static const std::pair<const char*, AnimationFormat> kEndings[] = {
      {".gif", AnimationFormat::Gif}, {".apng", AnimationFormat::Apng}, {".png", AnimationFormat::Apng},
      {".webm", AnimationFormat::Webm}, {".mp4", AnimationFormat::Mp4}};
  for (const auto& [ending, kind] : kEndings) {
    if (EndsWith(output, ending)) {
      format = kind;
      return ExportKind::Animation;
    }
  }
  return std::nullopt;
}

bool IsVideoFormat(const ExportRequest& request) {
  return request.kind == ExportKind::Animation &&
         (request.animation.format == AnimationFormat::Webm || request.animation.format == AnimationFormat::Mp4);
}

// What is wrong with the combination of -o and the options, empty when nothing is.
std::string CombinationProblem(const BatchRun& run, const ExportRequest& request) {
  if (NumberOption(run, "--frame") && request.kind != ExportKind::Picture) return "--frame goes with a .png output";
  if (NumberOption(run, "--fps") && request.kind != ExportKind::Animation) {
    return "--fps goes with a .gif, .apng, .webm or .mp4 output";
  }
  if ((NumberOption(run, "--crf") || FlagGiven(run, "--lossless")) && !IsVideoFormat(request)) {
    return "--crf and --lossless go with a .webm or .mp4 output";
  }
  if (NumberOption(run, "--crf") && FlagGiven(run, "--lossless")) return "--crf and --lossless exclude each other";
  if (request.animation.format == AnimationFormat::Webm && NumberOption(run, "--crf").value_or(0) > 63) {
    return "--crf is 0 to 63 for WebM";
  }
  if (request.animation.format == AnimationFormat::Mp4 && NumberOption(run, "--crf").value_or(0) > 51) {
    return "--crf is 0 to 51 for MP4";
  }
  return "";
}

// The request, or the problem with the combination of -o and the options.
std::optional<ExportRequest> ReadRequest(const BatchRun& run, std::string& problem) {
  ExportRequest request;
  request.video = run.positionals[0];
  request.animation.output = *OptionValue(run, "-o");
  const std::optional<ExportKind> kind = KindOf(request.animation.output, FlagGiven(run, "--apng"), request.animation.format);
  if (!kind) {
    problem = "-o names a .png, .gif, .apng, .webm or .mp4 file or a folder";
    return std::nullopt;
  }
  request.kind = *kind;
  problem = CombinationProblem(run, request);
  if (!problem.empty()) return std::nullopt;
  request.animation.lossless = FlagGiven(run, "--lossless");
  request.animation.crf = NumberOption(run, "--crf").value_or(-1);
  const bool lossyVideo = IsVideoFormat(request) && !request.animation.lossless;
  const std::optional<PictureLook> look = ReadPictureLook(run, lossyVideo ? kLossyVideoScale : 1, problem);
  if (!look) return std::nullopt;
  request.animation.look = *look;
  request.frame = NumberOption(run, "--frame").value_or(request.frame);
  request.animation.framesPerSecond = NumberOption(run, "--fps").value_or(request.animation.framesPerSecond);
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
  const std::string& output = request.animation.output;
  return WritePng(output, picture, palette, request.animation.look) || CannotWrite(output);
}

bool ExportFolder(VideoReader& reader, const ExportRequest& request, const RgbPalette& palette) {
  const std::string& output = request.animation.output;
  std::error_code error;
  std::filesystem::create_directories(output, error);
  const std::string stem = std::filesystem::path(request.video).stem().string();
  VideoPicture picture{};
  ScaledPicture scaled;
  for (int n = 0; !VideoReaderAtEnd(reader); ++n) {
    if (!NextPicture(reader, picture)) return false;
    char number[16];
    std::snprintf(number, sizeof number, "_%04d.png", n);
    const std::string path = (std::filesystem::path(output) / (stem + number)).string();
    ScalePicture(picture, request.animation.look, scaled);
    if (!WritePng(path, scaled, palette)) return CannotWrite(path);
  }
  return true;
}

}  // namespace

int RunExportCommand(const BatchRun& run) {
  std::string problem;
  const std::optional<ExportRequest> request = ReadRequest(run, problem);
  if (!request) return RefuseUsage(run, problem);
  const std::string& dosPath = FileArgument(run, "FILE.VDO")->dosPath;
  VideoReader reader;
  ColorChart chart{};
  if (!OpenVideoOrReport(reader, *FileArgument(run, "FILE.VDO"), chart)) return kStatusFailed;
  const RgbPalette palette = EightBitPalette(chart);
  bool exported = false;
  switch (request->kind) {
    case ExportKind::Picture: exported = ExportPicture(reader, *request, palette); break;
    case ExportKind::Folder: exported = ExportFolder(reader, *request, palette); break;
    case ExportKind::Animation:
      exported = ExportAnimation(reader, CountFramesLeft(dosPath), request->animation, palette);
      break;
  }
  return exported ? 0 : kStatusFailed;
}

}  // namespace quendix
