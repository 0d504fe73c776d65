// Looping animated PNG files: libpng writes the PNG and the first frame, this unit the animation
// chunks (acTL, fcTL, fdAT) around frames it compresses with zlib as libpng would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/picture_files.h"
#include "app/picture_look.h"
#include "platform/dos_files.h"

struct png_struct_def;
struct png_info_def;

namespace quendix {

// Every frame is shown for exactly 1 / framesPerSecond seconds (APNG delays are fractions). The
// first frame is the whole picture; each later one the rectangle that changed, replacing what
// was there. The file replaces one of that name only once it is complete.
struct ApngWriter {
  DosFileHandle out;
  png_struct_def* png = nullptr;
  png_info_def* info = nullptr;
  int width = 320;
  int height = 200;
  int framesPerSecond = 10;
  int framesLeft = 0;               // frames still to come, as announced in the file
  std::uint32_t sequence = 0;       // the next number of an fcTL or fdAT chunk
  bool failed = false;
  std::vector<std::uint8_t> previous;  // the frame before, empty before the first
  std::vector<std::uint8_t> rows;      // a rectangle's filtered rows, then compressed
  std::vector<std::uint8_t> packed;
};

// Writes the signature, the header with the palette and the animation control for frameCount
// frames (at least 1) of width x height; framesPerSecond 1 to 65535. False when it cannot.
bool OpenApng(ApngWriter& writer, const std::string& path, const RgbPalette& palette, int width, int height,
              int frameCount, int framesPerSecond);
// Adds the next frame; false when it cannot be written or more frames come than announced.
bool PutApngFrame(ApngWriter& writer, const ScaledPicture& picture);
// Ends the file, which then replaces any old one; false (the old file untouched) when anything
// failed or fewer frames came than announced. Safe to call on a writer that did not open.
bool CloseApng(ApngWriter& writer);

}  // namespace quendix
