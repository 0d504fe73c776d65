// Pictures for the host: indexed PNG files and looping animated GIFs of 320 x 200 pictures.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/system_config.h"

struct GifFileType;

namespace quendix {

using RgbPalette = std::array<std::uint8_t, 768>;
// 64000 palette indices in screen order.
using PicturePixels = std::array<std::uint8_t, 320 * 200>;

// A chart's 6-bit values as 8 bits: v * 255 / 63, rounded (values above 63 count as 63).
RgbPalette EightBitPalette(const ColorChart& chart);

// Writes the picture as an indexed 320 x 200 PNG with the palette; false when it cannot be written.
bool WritePng(const std::string& path, const PicturePixels& picture, const RgbPalette& palette);

// A looping GIF being written: the palette as its global colour table; the first frame whole,
// every later one as the rectangle that changed, drawn over the frame before it (which stays in
// place), its unchanged pixels transparent where an index is left free for that. The file is
// created as any other the programs write, with the user's default permissions.
struct GifWriter {
  std::FILE* out = nullptr;
  GifFileType* gif = nullptr;
  int delayCentiseconds = 10;
  bool failed = false;               // a write went wrong
  std::vector<std::uint8_t> previous;  // the picture of the frame before, empty before the first
  std::vector<std::uint8_t> pixels;    // the rectangle being written
};
// Creates the file and writes its header; framesPerSecond 1..100. False when it cannot.
bool OpenGif(GifWriter& writer, const std::string& path, const RgbPalette& palette, int framesPerSecond);
// Adds the picture as the next frame; false when it cannot be written.
bool PutGifFrame(GifWriter& writer, const PicturePixels& picture);
// Ends and closes the file; false when anything of it could not be written. Safe to call on a
// writer that did not open.
bool CloseGif(GifWriter& writer);

}  // namespace quendix
