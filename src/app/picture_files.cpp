// PNG and GIF writing with libpng and giflib, shared by every command that puts out pictures.
#include "app/picture_files.h"

#include "app/picture_changes.h"
#include "app/png_messages.h"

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
  if (!WriteDosFile(*writer->out, bytes, static_cast<std::size_t>(count))) {
    writer->failed = true;
    return 0;
  }
  return count;
}

void WritePngBytes(png_structp png, png_bytep bytes, png_size_t count) {
  auto* file = static_cast<DosFile*>(png_get_io_ptr(png));
  if (!WriteDosFile(*file, bytes, count)) png_error(png, "write failed");
}

void FlushPngBytes(png_structp) {}

bool PutLoopExtension(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Only plain locals here: libpng may jump out of the calls.
bool WritePngStream(DosFile& out, const ScaledPicture& picture, const RgbPalette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  KeepPngQuiet(png);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, WritePngBytes, FlushPngBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]};
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(y));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A frame's rectangle of the screen, and the index that shows the frame before.
struct GifFrame {
  int left = 0, top = 0, width = 320, height = 200;
  int transparent = NO_TRANSPARENT_COLOR;
};

const std::uint8_t* RowOf(const ScaledPicture& picture, const std::uint8_t* pixels, int y) {
  return pixels + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(y);
}

// An index that no changed pixel of the rectangle has, to show its unchanged pixels as
// transparent, so that they compress as runs; of those the one most unchanged pixels already
// have. None when nothing in the rectangle is unchanged or the changes use all 256 colours.
int TransparentIndex(const GifFrame& frame, const ScaledPicture& picture, const std::uint8_t* previous) {
  // Four tallies taken in turn, so that a run of one colour does not wait on its own counter;
  // entries 0..255 count unchanged pixels by colour, 256..511 changed ones.
  std::array<std::array<int, 512>, 4> tallies{};
  for (int y = frame.top; y < frame.top + frame.height; ++y) {
    const std::uint8_t* now = RowOf(picture, picture.pixels.data(), y) + frame.left;
    const std::uint8_t* before = RowOf(picture, previous, y) + frame.left;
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
void FramePixels(const GifFrame& frame, const ScaledPicture& picture, const std::uint8_t* previous,
                 std::vector<std::uint8_t>& pixels) {
  pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  std::uint8_t* out = pixels.data();
  const auto clear = static_cast<std::uint8_t>(frame.transparent);
  int last = -1;
  for (int y = frame.top; y < frame.top + frame.height; ++y) {
    const std::uint8_t* now = RowOf(picture, picture.pixels.data(), y) + frame.left;
    const std::uint8_t* before = RowOf(picture, previous, y) + frame.left;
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
bool PutFrame(GifWriter& writer, const GifFrame& frame, const std::uint8_t* pixels, int delayCentiseconds) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = delayCentiseconds;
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

bool WritePng(const std::string& path, const ScaledPicture& picture, const RgbPalette& palette) {
  DosFileHandle out = OpenReplacingHostFile(path);
  if (!out) return false;
  if (!WritePngStream(*out, picture, palette)) return false;  // the handle removes the temporary
  return CloseDosFile(std::move(out));
}

bool WritePng(const std::string& path, const PicturePixels& picture, const RgbPalette& palette,
              const PictureLook& look) {
  ScaledPicture scaled;
  ScalePicture(picture, look, scaled);
  return WritePng(path, scaled, palette);
}

bool OpenGif(GifWriter& writer, const std::string& path, const RgbPalette& palette, int width, int height) {
  writer.out = OpenReplacingHostFile(path);
  if (!writer.out) return false;
  writer.width = width;
  writer.height = height;
  int error = 0;
  writer.gif = EGifOpen(&writer, WriteGifBytes, &error);
  if (writer.gif == nullptr) return false;
  GifColorType colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  EGifSetGifVersion(writer.gif, true);
  const bool ready = map != nullptr && EGifPutScreenDesc(writer.gif, width, height, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  return ready && PutLoopExtension(writer.gif);
}

bool PutGifFrame(GifWriter& writer, const ScaledPicture& picture, int delayCentiseconds) {
  const bool first = writer.previous.empty();
  try {
    if (first) writer.previous.resize(picture.pixels.size());
    GifFrame frame{.left = 0, .top = 0, .width = picture.width, .height = picture.height};
    if (!first) {
      const PictureRect changed = ChangedRectangle(picture, writer.previous.data());
      frame = GifFrame{.left = changed.left, .top = changed.top, .width = changed.width, .height = changed.height};
      frame.transparent = TransparentIndex(frame, picture, writer.previous.data());
      FramePixels(frame, picture, writer.previous.data(), writer.pixels);
    }
    std::copy(picture.pixels.begin(), picture.pixels.end(), writer.previous.begin());
    return PutFrame(writer, frame, first ? picture.pixels.data() : writer.pixels.data(), delayCentiseconds);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CloseGif(GifWriter& writer) {
  int error = 0;
  bool closed = writer.gif != nullptr && EGifCloseFile(writer.gif, &error) == GIF_OK;
  writer.gif = nullptr;
  closed = closed && !writer.failed;
  if (!closed) {
    writer.out.reset();  // the temporary goes, the old file stays
    return false;
  }
  return CloseDosFile(std::move(writer.out));
}

}  // namespace quendix
