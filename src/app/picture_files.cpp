// PNG and GIF writing with libpng and giflib, shared by every command that puts out pictures.
#include "app/picture_files.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <new>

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

// libpng's errors end the write through its jump, warnings are dropped: the command says itself,
// naming the file, what went wrong, and none of the library's own text reaches stderr.
[[noreturn]] void QuietPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietPngWarning(png_structp, png_const_charp) {}

// Only plain locals here: libpng may jump out of the calls.
bool WritePngStream(std::FILE* out, const PicturePixels& picture, const RgbPalette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png != nullptr) png_set_error_fn(png, nullptr, QuietPngError, QuietPngWarning);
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

// A frame's rectangle of the 320 x 200 screen, and the index that shows the frame before.
struct GifFrame {
  int left = 0, top = 0, width = 320, height = 200;
  int transparent = NO_TRANSPARENT_COLOR;
};

bool RowsEqual(const PicturePixels& picture, const std::uint8_t* previous, int y) {
  return std::memcmp(picture.data() + 320 * y, previous + 320 * y, 320) == 0;
}

// The smallest rectangle that holds every pixel that differs from the picture before; the top
// left pixel alone when none does (the frame is still written, for its time on the screen).
GifFrame ChangedRectangle(const PicturePixels& picture, const std::uint8_t* previous) {
  int top = 0;
  while (top < 200 && RowsEqual(picture, previous, top)) ++top;
  if (top == 200) return GifFrame{.left = 0, .top = 0, .width = 1, .height = 1};
  int bottom = 199;
  while (RowsEqual(picture, previous, bottom)) --bottom;
  int left = 320, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* now = picture.data() + 320 * y;
    const std::uint8_t* before = previous + 320 * y;
    int x = 0;
    while (x < left && now[x] == before[x]) ++x;
    left = x;
    x = 319;
    while (x > right && now[x] == before[x]) --x;
    right = x;
  }
  return GifFrame{.left = left, .top = top, .width = right - left + 1, .height = bottom - top + 1};
}

// An index that no changed pixel of the rectangle has, to show its unchanged pixels as
// transparent, so that they compress as runs; of those the one most unchanged pixels already
// have. None when nothing in the rectangle is unchanged or the changes use all 256 colours.
int TransparentIndex(const GifFrame& frame, const PicturePixels& picture, const std::uint8_t* previous) {
  // Four tallies taken in turn, so that a run of one colour does not wait on its own counter;
  // entries 0..255 count unchanged pixels by colour, 256..511 changed ones.
  std::array<std::array<int, 512>, 4> tallies{};
  for (int y = frame.top; y < frame.top + frame.height; ++y) {
    const std::uint8_t* now = picture.data() + 320 * y + frame.left;
    const std::uint8_t* before = previous + 320 * y + frame.left;
    for (int x = 0; x < frame.width; ++x) ++tallies[x & 3][(now[x] != before[x] ? 256 : 0) + now[x]];
  }
  int best = NO_TRANSPARENT_COLOR, bestCount = -1;
  bool anyUnchanged = false;
  for (int i = 0; i < 256; ++i) {
    int unchanged = 0, changed = 0;
    for (const auto& tally : tallies) {
      unchanged += tally[i];
      changed += tally[256 + i];
    }
    anyUnchanged = anyUnchanged || unchanged > 0;
    if (changed == 0 && unchanged > bestCount) {
      best = i;
      bestCount = unchanged;
    }
  }
  return anyUnchanged ? best : NO_TRANSPARENT_COLOR;
}

// The rectangle's pixels row after row: the picture's where it changed; where it did not, the
// transparent index, or the pixel itself when that goes on the run just written (either shows the
// same, and the longer runs compress better).
void FramePixels(const GifFrame& frame, const PicturePixels& picture, const std::uint8_t* previous,
                 std::vector<std::uint8_t>& pixels) {
  pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  std::uint8_t* out = pixels.data();
  const auto clear = static_cast<std::uint8_t>(frame.transparent);
  int last = -1;
  for (int y = frame.top; y < frame.top + frame.height; ++y) {
    const std::uint8_t* now = picture.data() + 320 * y + frame.left;
    const std::uint8_t* before = previous + 320 * y + frame.left;
    if (frame.transparent < 0) {
      std::memcpy(out, now, static_cast<std::size_t>(frame.width));
    } else {
      for (int x = 0; x < frame.width; ++x) {
        const std::uint8_t pixel = now[x];
        const bool keep = (pixel != before[x]) | (pixel == last);
        last = keep ? pixel : clear;
        out[x] = static_cast<std::uint8_t>(last);
      }
    }
    out += frame.width;
  }
}

// The frame's control block (its time, left in place under the next frame, its transparent
// index), its image descriptor and its pixels, compressed in one call.
bool PutFrame(GifWriter& writer, const GifFrame& frame, const std::uint8_t* pixels) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = writer.delayCentiseconds;
  control.TransparentColor = frame.transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(writer.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
  if (EGifPutImageDesc(writer.gif, frame.left, frame.top, frame.width, frame.height, false, nullptr) != GIF_OK) return false;
  // giflib takes the pixels as writable memory but only reads them.
  return EGifPutLine(writer.gif, const_cast<GifPixelType*>(pixels), frame.width * frame.height) == GIF_OK;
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
  const bool first = writer.previous.empty();
  try {
    if (first) writer.previous.resize(picture.size());
    GifFrame frame;
    if (!first) {
      frame = ChangedRectangle(picture, writer.previous.data());
      frame.transparent = TransparentIndex(frame, picture, writer.previous.data());
      FramePixels(frame, picture, writer.previous.data(), writer.pixels);
    }
    std::copy(picture.begin(), picture.end(), writer.previous.begin());
    return PutFrame(writer, frame, first ? picture.data() : writer.pixels.data());
  } catch (const std::bad_alloc&) {
    return false;
  }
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
