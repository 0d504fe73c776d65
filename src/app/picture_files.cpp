// PNG and GIF writing with libpng and giflib, shared by every command that puts out pictures.
#include "app/picture_files.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace quendix {

namespace {

// giflib's output function over a standard stream, so the file is made like every other.
int WriteGifBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* writer = static_cast<GifWriter*>(gif->UserData);
  if (std::fwrite(bytes, 1, static_cast<std::size_t>(count), writer->out) != static_cast<std::size_t>(count)) {
    writer->failed = true;
    return 0;
  }
  return count;
}

bool PutLoopExtension(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Only plain locals here: libpng may jump out of the calls.
bool WritePngStream(std::FILE* out, const PicturePixels& picture, const RgbPalette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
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
  return true;
}

}  // namespace

RgbPalette EightBitPalette(const ColorChart& chart) {
  RgbPalette palette{};
  for (std::size_t i = 0; i < chart.size(); ++i) {
    const int value = std::min<int>(chart[i], 63);
    palette[i] = static_cast<std::uint8_t>((value * 255 + 31) / 63);
  }
  return palette;
}

bool WritePng(const std::string& path, const PicturePixels& picture, const RgbPalette& palette) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = WritePngStream(out, picture, palette);
  return std::fclose(out) == 0 && written;
}

bool OpenGif(GifWriter& writer, const std::string& path, const RgbPalette& palette, int framesPerSecond) {
  writer.out = std::fopen(path.c_str(), "wb");
  if (writer.out == nullptr) return false;
  int error = 0;
  writer.gif = EGifOpen(&writer, WriteGifBytes, &error);
  if (writer.gif == nullptr) return false;
  writer.delayCentiseconds = (100 + framesPerSecond / 2) / std::max(framesPerSecond, 1);
  GifColorType colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  EGifSetGifVersion(writer.gif, true);
  const bool ready = map != nullptr && EGifPutScreenDesc(writer.gif, 320, 200, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  return ready && PutLoopExtension(writer.gif);
}

bool PutGifFrame(GifWriter& writer, const PicturePixels& picture) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = writer.delayCentiseconds;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(writer.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
  if (EGifPutImageDesc(writer.gif, 0, 0, 320, 200, false, nullptr) != GIF_OK) return false;
  for (int y = 0; y < 200; ++y) {
    // giflib takes the line as writable memory but only reads it.
    if (EGifPutLine(writer.gif, const_cast<GifPixelType*>(picture.data()) + 320 * y, 320) != GIF_OK) return false;
  }
  return true;
}

bool CloseGif(GifWriter& writer) {
  int error = 0;
  bool closed = writer.gif != nullptr && EGifCloseFile(writer.gif, &error) == GIF_OK;
  writer.gif = nullptr;
  if (writer.out != nullptr) closed = std::fclose(writer.out) == 0 && closed;
  writer.out = nullptr;
  return closed && !writer.failed;
}

}  // namespace quendix
