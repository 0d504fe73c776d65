// Pictures for the host: indexed PNG files and looping animated GIFs, of any size.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/picture_look.h"
#include "core/system_config.h"
#include "platform/dos_files.h"

struct GifFileType;

namespace quendix {

using RgbPalette = std::array<std::uint8_t, 768>;

// A chart's 6-bit values as 8 bits: v * 255 / 63, rounded (values above 63 count as 63).
RgbPalette EightBitPalette(const ColorChart& chart);

// Writes the picture as an indexed PNG with the palette; false when it cannot be written. The file
// replaces one of that name only once it is complete.
bool WritePng(const std::string& path, const ScaledPicture& picture, const RgbPalette& palette);
// The same for a 320 x 200 picture laid out as look says.
bool WritePng(const std::string& path, const PicturePixels& picture, const RgbPalette& palette,
              const PictureLook& look = {});

// A looping GIF being written: the palette as its global colour table; the first frame whole,
// every later one as the rectangle that changed, drawn over the frame before it (which stays in
// place), its unchanged pixels transparent where an index is left free for that. The file is
// created as any other the programs write, with the user's default permissions, and replaces one
// of that name only once it is complete.
struct GifWriter {
  DosFileHandle out;
  GifFileType* gif = nullptr;
  int width = 320;
  int height = 200;
  bool failed = false;               // a write went wrong
  std::vector<std::uint8_t> previous;  // the picture of the frame before, empty before the first
  std::vector<std::uint8_t> pixels;    // the rectangle being written
};
// Creates the file and writes its header for pictures of width x height. False when it cannot.
bool OpenGif(GifWriter& writer, const std::string& path, const RgbPalette& palette, int width, int height);
// Adds the picture (of the writer's size) as the next frame, shown for delay hundredths of a
// second; false when it cannot be written.
bool PutGifFrame(GifWriter& writer, const ScaledPicture& picture, int delayCentiseconds);
// Ends and closes the file, which then replaces any old one; false when anything of it could not
// be written (the old file stays). Safe to call on a writer that did not open.
bool CloseGif(GifWriter& writer);

}  // namespace quendix
