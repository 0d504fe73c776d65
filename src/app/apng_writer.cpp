// The animated PNG writer: the frame control chunks and the frame data chunks of later frames.
#include "app/apng_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <new>

#include "app/picture_changes.h"
#include "app/png_messages.h"

namespace quendix {

namespace {

constexpr std::uint8_t kDisposeNone = 0;  // the frame stays for the next one to be drawn over
constexpr std::uint8_t kBlendSource = 0;  // the rectangle replaces what was under it

// Output callback for libpng, which hands back the DosFile registered in WriteHeader. A failed
// write must not return normally: png_error jumps to the setjmp of the function that made the
// libpng call, and that function returns false.
void WriteBytes(png_structp png, png_bytep bytes, png_size_t count) {
  auto* file = static_cast<DosFile*>(png_get_io_ptr(png));
  if (!WriteDosFile(*file, bytes, count)) png_error(png, "write failed");
}

// Has to exist although it does nothing: given a null flush callback, libpng falls back to one
// that treats the io pointer as a C FILE, which a DosFile is not.
void FlushBytes(png_structp) {}

// PNG stores numbers with the high byte first, so the bytes are shifted out one by one whatever
// the host's order: 500 becomes 00 00 01 F4.
void PutU32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>(value >> 16);
  at[2] = static_cast<std::uint8_t>(value >> 8);
  at[3] = static_cast<std::uint8_t>(value);
}

void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 8);
  at[1] = static_cast<std::uint8_t>(value);
}

// Only plain locals in the functions that call libpng: it may jump out of them.
bool WriteChunk(ApngWriter& writer, const char* name, const std::uint8_t* data, std::size_t length) {
  png_structp png = writer.png;
  // Each function that calls libpng sets its own jump target, because one left by a function that
  // has already returned would point into a dead stack frame.
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_chunk(png, reinterpret_cast<png_const_bytep>(name), data, length);
  return true;
}

// Takes the next sequence number, from the counter shared with PackRectangle. The first frame uses
// only 0, as its image data carries no number; the second uses 1 here and 2 for its data, the
// third 3 and 4.
bool WriteFrameControl(ApngWriter& writer, const PictureRect& rect) {
  std::array<std::uint8_t, 26> control{};
  PutU32(&control[0], writer.sequence++);
  PutU32(&control[4], static_cast<std::uint32_t>(rect.width));
  PutU32(&control[8], static_cast<std::uint32_t>(rect.height));
  PutU32(&control[12], static_cast<std::uint32_t>(rect.left));
  PutU32(&control[16], static_cast<std::uint32_t>(rect.top));
  // The delay is a fraction of a second, 1 over the frame rate, so 10 frames per second gives
  // 1/10. OpenApng's limit of 65535 keeps the rate within these 16 bits.
  PutU16(&control[20], 1);
  PutU16(&control[22], static_cast<std::uint16_t>(writer.framesPerSecond));
  control[24] = kDisposeNone;
  control[25] = kBlendSource;
  return WriteChunk(writer, "fcTL", control.data(), control.size());
}

// One byte per pixel, top row first. libpng finishes the compressed image with the last row the
// header announced, so the next frame's control chunk can follow directly; that is why the
// picture's height must equal the writer's.
bool WriteWholeImage(ApngWriter& writer, const ScaledPicture& picture) {
  png_structp png = writer.png;
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(y));
  }
  return true;
}

// The rectangle's rows, each after the filter byte 0 (none, as for every palette PNG libpng
// writes), compressed into one zlib stream after the chunk's sequence number.
bool PackRectangle(ApngWriter& writer, const ScaledPicture& picture, const PictureRect& rect) {
  const auto rowBytes = static_cast<std::size_t>(rect.width) + 1;
  writer.rows.resize(rowBytes * static_cast<std::size_t>(rect.height));
  for (int y = 0; y < rect.height; ++y) {
    std::uint8_t* row = writer.rows.data() + rowBytes * static_cast<std::size_t>(y);
    row[0] = 0;
    // Start of the rectangle's row in the whole picture: with a width of 320, top 5, left 12 and y
    // 2 it is 320 * 7 + 12 = 2252.
    const std::size_t from = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(rect.top + y) +
                             static_cast<std::size_t>(rect.left);
    std::memcpy(row + 1, picture.pixels.data() + from, static_cast<std::size_t>(rect.width));
  }
  // packedBytes goes into compress2 as the room available and comes out as the length used.
  // compressBound gives the worst case, so the room suffices even for rows that do not shrink.
  uLongf packedBytes = compressBound(static_cast<uLong>(writer.rows.size()));
  writer.packed.resize(4 + packedBytes);
  PutU32(writer.packed.data(), writer.sequence++);
  if (compress2(writer.packed.data() + 4, &packedBytes, writer.rows.data(), static_cast<uLong>(writer.rows.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    return false;
  }
  // Cuts off the unused room, since the caller writes packed.size() bytes as the chunk; the 4 are
  // the sequence number in front.
  writer.packed.resize(4 + packedBytes);
  return true;
}

bool WriteHeader(ApngWriter& writer, const RgbPalette& palette, int frameCount) {
  png_structp png = writer.png;
  png_infop info = writer.info;
  if (setjmp(png_jmpbuf(png))) return false;
  // libpng gets only a borrowed pointer; writer.out keeps the file and must outlive the png
  // struct.
  png_set_write_fn(png, writer.out.get(), WriteBytes, FlushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(writer.width), static_cast<png_uint_32>(writer.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]};
  png_set_PLTE(png, info, colours, 256);
  // Writes the signature, header and palette now, so that the animation control lands before the
  // first image data, where APNG requires it.
  png_write_info(png, info);
  std::uint8_t control[8];
  PutU32(control, static_cast<std::uint32_t>(frameCount));
  PutU32(control + 4, 0);  // played again and again
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("acTL"), control, sizeof control);
  return true;
}

// libpng refuses to end a file without image data. CloseApng gets here only after all announced
// frames, at least one, were written.
bool WriteEnd(ApngWriter& writer) {
  png_structp png = writer.png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

// A false return may leave the file or the libpng structs in the writer; CloseApng releases them.
// framesLeft is set before the header is written, so a failed header also keeps CloseApng from
// completing the file.
bool OpenApng(ApngWriter& writer, const std::string& path, const RgbPalette& palette, int width, int height,
              int frameCount, int framesPerSecond) {
  if (frameCount < 1 || framesPerSecond < 1 || framesPerSecond > 65535) return false;
  writer.out = OpenReplacingHostFile(path);
  if (!writer.out) return false;
  writer.width = width;
  writer.height = height;
  writer.framesPerSecond = framesPerSecond;
  writer.framesLeft = frameCount;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  KeepPngQuiet(writer.png);
  writer.info = writer.png ? png_create_info_struct(writer.png) : nullptr;
  // info is null when either struct could not be created, so this one test covers both.
  if (writer.info == nullptr) return false;
  return WriteHeader(writer, palette, frameCount);
}

// Failure is permanent: after one bad frame every later call returns false and CloseApng discards
// the file, because a control chunk may already stand there without its data.
bool PutApngFrame(ApngWriter& writer, const ScaledPicture& picture) {
  if (writer.failed || writer.framesLeft <= 0 || picture.width != writer.width || picture.height != writer.height) {
    writer.failed = true;
    return false;
  }
  --writer.framesLeft;
  try {
    const bool first = writer.previous.empty();
    bool written = false;
    if (first) {
      written = WriteFrameControl(writer, PictureRect{0, 0, picture.width, picture.height}) &&
                WriteWholeImage(writer, picture);
    } else {
      const PictureRect changed = ChangedRectangle(picture, writer.previous.data());
      written = WriteFrameControl(writer, changed) && PackRectangle(writer, picture, changed) &&
                WriteChunk(writer, "fdAT", writer.packed.data(), writer.packed.size());
    }
    // Kept as the picture the next frame is compared with; being no longer empty, it also marks
    // the first frame as done.
    writer.previous = picture.pixels;
    writer.failed = !written;
  } catch (const std::bad_alloc&) {
    writer.failed = true;
  }
  return !writer.failed;
}

bool CloseApng(ApngWriter& writer) {
  bool closed = writer.png != nullptr && !writer.failed && writer.framesLeft == 0 && WriteEnd(writer);
  // The structs go before the file is closed or dropped, as libpng still holds a pointer to it.
  if (writer.png != nullptr) png_destroy_write_struct(&writer.png, &writer.info);
  writer.png = nullptr;
  writer.info = nullptr;
  if (!closed) {
    // Dropping the handle without CloseDosFile abandons the new file, so the old one stays.
    writer.out.reset();
    return false;
  }
  return CloseDosFile(std::move(writer.out));
}

}  // namespace quendix
