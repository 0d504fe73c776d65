// quendix-batch export: frames of a video file as PNG pictures or as one looping animated GIF.
#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_video.h"
#include "core/error_code.h"
#include "platform/console.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

constexpr const char* kExportUsage =
    "Usage: quendix-batch export FILE.VDO -o OUT.png [--frame N]\n"
    "       quendix-batch export FILE.VDO -o DIR/\n"
    "       quendix-batch export FILE.VDO -o OUT.gif [--fps N]\n";

enum class ExportKind { Picture, Folder, Animation };

struct ExportRequest {
  std::string video;
  std::string output;
  ExportKind kind = ExportKind::Picture;
  int frame = 0;
  int fps = 10;  // the playback speed of the shipped configuration
};

using RgbPalette = std::array<std::uint8_t, 768>;

// 6-bit DAC values to 8 bits: v * 255 / 63, rounded.
RgbPalette EightBitPalette(const ColorChart& chart) {
  RgbPalette palette{};
  for (std::size_t i = 0; i < chart.size(); ++i) {
    const int value = std::min<int>(chart[i], 63);
    palette[i] = static_cast<std::uint8_t>((value * 255 + 31) / 63);
  }
  return palette;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  std::string end = text.substr(text.size() - tail.size());
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == tail;
}

std::optional<int> ParseCount(const std::string& text, int low, int high) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int value = std::stoi(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<ExportKind> KindOf(const std::string& output) {
  if (output.back() == '/' || std::filesystem::is_directory(output)) return ExportKind::Folder;
  if (EndsWith(output, ".png")) return ExportKind::Picture;
  if (EndsWith(output, ".gif")) return ExportKind::Animation;
  return std::nullopt;
}

std::optional<ExportRequest> ParseExportArguments(const std::vector<std::string>& arguments) {
  ExportRequest request;
  bool frameGiven = false, fpsGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if ((argument == "-o" || argument == "--output") && hasValue) {
      request.output = arguments[++i];
    } else if (argument == "--frame" && hasValue) {
      const std::optional<int> frame = ParseCount(arguments[++i], 0, 999999);
      if (!frame) return std::nullopt;
      request.frame = *frame;
      frameGiven = true;
    } else if (argument == "--fps" && hasValue) {
      const std::optional<int> fps = ParseCount(arguments[++i], 1, 100);
      if (!fps) return std::nullopt;
      request.fps = *fps;
      fpsGiven = true;
    } else if (request.video.empty() && !argument.empty() && argument[0] != '-') {
      request.video = argument;
    } else {
      return std::nullopt;
    }
  }
  if (request.video.empty() || request.output.empty()) return std::nullopt;
  const std::optional<ExportKind> kind = KindOf(request.output);
  if (!kind || (frameGiven && *kind != ExportKind::Picture) || (fpsGiven && *kind != ExportKind::Animation)) {
    return std::nullopt;
  }
  request.kind = *kind;
  return request;
}

// An indexed 320 x 200 PNG with the 256-colour palette. Only plain locals here: libpng may jump out.
bool WritePng(const char* path, const VideoPicture& picture, const RgbPalette& palette) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, 320, 200, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]};
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  for (int y = 0; y < 200; ++y) png_write_row(png, picture.data() + 320 * y);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0;
}

// A looping GIF: the palette as its global colour table, one full image per frame.
struct GifWriter {
  GifFileType* gif = nullptr;
  int delayCentiseconds = 10;
};

bool PutLoopExtension(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool OpenGif(GifWriter& writer, const std::string& path, const RgbPalette& palette, int fps) {
  int error = 0;
  writer.gif = EGifOpenFileName(path.c_str(), false, &error);
  if (writer.gif == nullptr) return false;
  writer.delayCentiseconds = (100 + fps / 2) / fps;
  GifColorType colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  EGifSetGifVersion(writer.gif, true);
  const bool ready = map != nullptr && EGifPutScreenDesc(writer.gif, 320, 200, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  return ready && PutLoopExtension(writer.gif);
}

bool PutGifFrame(GifWriter& writer, VideoPicture& picture) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = writer.delayCentiseconds;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(writer.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
  if (EGifPutImageDesc(writer.gif, 0, 0, 320, 200, false, nullptr) != GIF_OK) return false;
  for (int y = 0; y < 200; ++y) {
    if (EGifPutLine(writer.gif, picture.data() + 320 * y, 320) != GIF_OK) return false;
  }
  return true;
}

bool CloseGif(GifWriter& writer) {
  int error = 0;
  const bool closed = writer.gif != nullptr && EGifCloseFile(writer.gif, &error) == GIF_OK;
  writer.gif = nullptr;
  return closed;
}

// Draws the next frame over the picture; prints the report when the file is damaged or ends.
bool NextPicture(VideoReader& reader, VideoPicture& picture) {
  ResetConsole();
  if (DecodeNextVideoFrame(reader, picture)) return true;
  ReportPendingVideoError();
  return false;
}

bool CannotWrite(const std::string& path) {
  PrintBatchError("Cannot write " + path);
  return false;
}

bool ExportPicture(VideoReader& reader, const ExportRequest& request, const RgbPalette& palette) {
  VideoPicture picture{};
  for (int n = 0; n <= request.frame; ++n) {
    if (!NextPicture(reader, picture)) return false;
  }
  return WritePng(request.output.c_str(), picture, palette) || CannotWrite(request.output);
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
    if (!WritePng(path.c_str(), picture, palette)) return CannotWrite(path);
  }
  return true;
}

bool ExportAnimation(VideoReader& reader, const ExportRequest& request, const RgbPalette& palette) {
  if (VideoReaderAtEnd(reader)) {
    PrintBatchError(ErrorCodeText(kErrorVideoFrame));  // a GIF needs at least one frame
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

int RunExportCommand(const std::vector<std::string>& arguments) {
  const std::optional<ExportRequest> request = ParseExportArguments(arguments);
  if (!request) {
    std::fputs(kExportUsage, stderr);
    return 2;
  }
  const std::optional<std::string> dosPath = MountFolderOf(request->video);
  if (!dosPath) return 1;
  VideoReader reader;
  ColorChart chart{};
  if (!OpenVideoOrReport(reader, *dosPath, chart)) return 1;
  const RgbPalette palette = EightBitPalette(chart);
  switch (request->kind) {
    case ExportKind::Picture: return ExportPicture(reader, *request, palette) ? 0 : 1;
    case ExportKind::Folder: return ExportFolder(reader, *request, palette) ? 0 : 1;
    case ExportKind::Animation: return ExportAnimation(reader, *request, palette) ? 0 : 1;
  }
  return 1;
}

}  // namespace quendix
