// The chunks of an animated PNG: their order, sequence numbers, checksums and frame rectangles.
#include "app/apng_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/temporary_drive.h"

namespace quendix {
namespace {

// Writes small animated PNGs to a temporary drive and takes them apart with a chunk parser of its
// own, so the checks do not rest on the writer's code. A writer is opened with the number of
// frames announced, given its frames and closed; the result of closing tells whether the file was
// completed.
struct Chunk {
  std::string name;
  std::vector<std::uint8_t> data;
  bool checksumRight = false;
};

// PNG stores its numbers with the highest byte first: 00 00 00 28 is 40.
std::uint32_t BigEndian32(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

std::vector<Chunk> ChunksOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Chunk> chunks;
  // The first 8 bytes are the PNG signature. Each chunk has 12 bytes around its data (length, name
  // and checksum, 4 each), so an IEND without data still moves on by 12.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian32(&bytes[at]);
    Chunk chunk;
    chunk.name.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
    chunk.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    // The checksum covers the name and the data but not the length field, hence the start at 4 and
    // the 4 extra bytes.
    const uLong crc = crc32(0, &bytes[at + 4], length + 4);
    chunk.checksumRight = crc == BigEndian32(&bytes[at + 8 + length]);
    chunks.push_back(chunk);
    at += 12 + length;
  }
  return chunks;
}

ScaledPicture Blank(std::uint8_t colour) {
  ScaledPicture picture;
  picture.width = 40;
  picture.height = 30;
  picture.pixels.assign(40 * 30, colour);
  return picture;
}

TEST(ApngWriter, FramesAreNumberedChunksOfTheChangedRectangles) {
  TemporaryDriveC drive;
  const std::string path = drive.HostPath("clip.apng");
  RgbPalette palette{};
  ApngWriter writer;
  ASSERT_TRUE(OpenApng(writer, path, palette, 40, 30, 3, 24));
  ScaledPicture picture = Blank(1);
  ASSERT_TRUE(PutApngFrame(writer, picture));
  // Row 5 times 40 plus column 7 is index 207. With the pixel below, the change spans columns 7 to
  // 12 and rows 5 to 8, which gives the rectangle 7, 5, 6, 4 expected at the end.
  picture.pixels[5 * 40 + 7] = 9;  // one pixel at (7, 5)
  picture.pixels[8 * 40 + 12] = 9;  // and one at (12, 8)
  ASSERT_TRUE(PutApngFrame(writer, picture));
  ASSERT_TRUE(PutApngFrame(writer, picture));  // nothing changed
  ASSERT_TRUE(CloseApng(writer));

  std::vector<std::string> names;
  std::vector<std::uint32_t> sequence;
  std::vector<std::vector<std::uint32_t>> rectangles;
  for (const Chunk& chunk : ChunksOf(path)) {
    EXPECT_TRUE(chunk.checksumRight) << chunk.name;
    // Image data may be split over several IDAT chunks in a row; they count as one name. Chunks of
    // fdAT are not merged, so each later frame must have exactly one.
    if (chunk.name == "IDAT" && !names.empty() && names.back() == "IDAT") continue;
    names.push_back(chunk.name);
    if (chunk.name == "acTL") {
      EXPECT_EQ(BigEndian32(&chunk.data[0]), 3u);  // frames
      EXPECT_EQ(BigEndian32(&chunk.data[4]), 0u);  // played forever
    }
    // Both kinds share one running number, while IDAT carries none: the first frame uses only 0,
    // the other two 1 to 4.
    if (chunk.name == "fcTL" || chunk.name == "fdAT") sequence.push_back(BigEndian32(&chunk.data[0]));
    if (chunk.name == "fcTL") {
      const std::uint8_t* d = chunk.data.data();
      // The chunk holds width and height before x and y; the list takes x and y first.
      rectangles.push_back({BigEndian32(d + 12), BigEndian32(d + 16), BigEndian32(d + 4), BigEndian32(d + 8)});
      EXPECT_EQ((d[20] << 8) | d[21], 1);   // 1 / 24 of a second
      EXPECT_EQ((d[22] << 8) | d[23], 24);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"IHDR", "PLTE", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}));
  EXPECT_EQ(sequence, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  // A frame may not have an empty rectangle, so the unchanged third one is a single pixel in the
  // corner.
  EXPECT_EQ(rectangles, (std::vector<std::vector<std::uint32_t>>{{0, 0, 40, 30}, {7, 5, 6, 4}, {0, 0, 1, 1}}));
}

TEST(ApngWriter, AFileShortOfItsFramesIsNotWritten) {
  TemporaryDriveC drive;
  const std::string path = drive.HostPath("short.apng");
  {
    // The inner block closes the old file before the writer opens the same path.
    std::ofstream old(path);
    old << "old";
  }
  RgbPalette palette{};
  ApngWriter writer;
  ASSERT_TRUE(OpenApng(writer, path, palette, 40, 30, 2, 10));
  ASSERT_TRUE(PutApngFrame(writer, Blank(1)));
  EXPECT_FALSE(CloseApng(writer));  // one frame of the two announced
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old");

  ApngWriter wrongSize;
  ASSERT_TRUE(OpenApng(wrongSize, drive.HostPath("size.apng"), palette, 40, 30, 1, 10));
  ScaledPicture other = Blank(1);
  // 30 x 40 has the same 1200 pixels as 40 x 30, so only a check of the sides themselves can
  // refuse it.
  other.width = 30;
  other.height = 40;
  EXPECT_FALSE(PutApngFrame(wrongSize, other));
  EXPECT_FALSE(CloseApng(wrongSize));
}

}  // namespace
}  // namespace quendix
