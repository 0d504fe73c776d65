// PNG and GIF files of pictures, read back with the libraries that other programs use.
#include "app/picture_files.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/temporary_drive.h"

namespace quendix {
namespace {

// Writes pictures of palette indices as PNG and GIF files and reads them back with libpng and
// giflib. Small helpers make a 320 by 200 picture, its palette and its unscaled form. A GifWriter
// is opened, given its frames in order and closed before the file is read. PlayGif then rebuilds
// the screens from the partial frames, so that they can be compared with the pictures put in.
TEST(PictureFiles, SixBitValuesScaleToEightBitsRounded) {
  // The scaling is v * 255 / 63, rounded: 31 gives 125.5 less a little, so 125, and 32 gives
  // 129.5, so 130. Values above 63 are held at 255.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 4}, {2, 8}, {31, 125}, {32, 130}, {62, 251}, {63, 255}, {64, 255}, {255, 255}};
  for (auto [six, eight] : cases) {
    ColorChart chart{};
    chart[5] = static_cast<std::uint8_t>(six);
    EXPECT_EQ(EightBitPalette(chart)[5], eight) << six;
  }
}

PicturePixels Stripes() {
  PicturePixels picture{};
  for (int y = 0; y < 200; ++y) {
    // The left half holds the row number and the right half 255 less the row, so (10, 100) is
    // index 100 and (300, 0) is index 255.
    for (int x = 0; x < 320; ++x) picture[y * 320 + x] = static_cast<std::uint8_t>(x < 160 ? y : 255 - y);
  }
  return picture;
}

ScaledPicture Whole(const PicturePixels& picture) {
  ScaledPicture scaled;
  ScalePicture(picture, PictureLook{}, scaled);
  return scaled;
}

RgbPalette Ramp() {
  ColorChart chart{};
  // Four neighbouring indices share a grey: 100 to 103 all become 25, which scales to 101 in eight
  // bits.
  for (int i = 0; i < 256; ++i) chart[3 * i] = chart[3 * i + 1] = chart[3 * i + 2] = static_cast<std::uint8_t>(i / 4);
  chart[3 * 255] = 63;  // colour 255 pure red
  chart[3 * 255 + 1] = chart[3 * 255 + 2] = 0;
  return EightBitPalette(chart);
}

class PictureFilesTest : public ::testing::Test {
 protected:
  // A mask of 027 turns the usual 0666 of a new file into 0640. The mask belongs to the whole
  // process, so TearDown has to put the old one back for later tests.
  void SetUp() override { previousMask_ = umask(027); }
  void TearDown() override { umask(previousMask_); }
  std::string Path(const std::string& name) const { return drive_.HostPath(name); }
  static unsigned Permissions(const std::string& path) {
    // Zeroed first, so that a failed stat gives permissions 0 and the comparison fails.
    struct stat info{};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
  }

  TemporaryDriveC drive_;
  mode_t previousMask_ = 0;
};

TEST_F(PictureFilesTest, APngHoldsThePictureInItsPalette) {
  ASSERT_TRUE(WritePng(Path("stripes.png"), Stripes(), Ramp()));
  png_image image{};
  // libpng requires the version to be set before any call on the image.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, Path("stripes.png").c_str()));
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  // This has to be read before format is overwritten below, while it still describes the file.
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  // Asking for RGB makes libpng expand the indices to three bytes a pixel. PNG_IMAGE_SIZE depends
  // on the format, so this comes before the buffer is sized.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  auto pixel = [&](int x, int y) { return std::vector<int>(rgb.begin() + 3 * (y * 320 + x), rgb.begin() + 3 * (y * 320 + x) + 3); };
  EXPECT_EQ(pixel(10, 100), (std::vector<int>{101, 101, 101}));  // colour 100: 6-bit 25
  EXPECT_EQ(pixel(300, 0), (std::vector<int>{255, 0, 0}));       // colour 255
  EXPECT_EQ(Permissions(Path("stripes.png")), 0640u) << "the user's umask, as every file the programs write";
  EXPECT_FALSE(WritePng(Path("missing/x.png"), Stripes(), Ramp()));
}

TEST_F(PictureFilesTest, AGifLoopsOverItsFrames) {
  GifWriter writer;
  ASSERT_TRUE(OpenGif(writer, Path("clip.gif"), Ramp(), 320, 200));
  PicturePixels first = Stripes();
  PicturePixels second{};
  second[0] = 9;
  ASSERT_TRUE(PutGifFrame(writer, Whole(first), 25));
  ASSERT_TRUE(PutGifFrame(writer, Whole(second), 25));
  ASSERT_TRUE(CloseGif(writer));
  EXPECT_EQ(Permissions(Path("clip.gif")), 0640u);

  int error = 0;
  GifFileType* gif = DGifOpenFileName(Path("clip.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, 320);
  EXPECT_EQ(gif->ImageCount, 2);
  EXPECT_EQ(gif->SColorMap->ColorCount, 256);
  EXPECT_EQ(gif->SColorMap->Colors[255].Red, 255);
  // Raster bits are palette indices, not colours: row 100, column 10 holds 100.
  EXPECT_EQ(gif->SavedImages[0].RasterBits[100 * 320 + 10], 100);
  EXPECT_EQ(gif->SavedImages[1].RasterBits[0], 9);
  GraphicsControlBlock control{};
  DGifSavedExtensionToGCB(gif, 1, &control);
  EXPECT_EQ(control.DelayTime, 25);  // 4 frames a second
  bool loops = false;
  // giflib attaches the extension blocks that precede a picture to that picture, so the loop block
  // is looked for at the first frame. Its bytes have no terminating zero, hence the length check
  // and the explicit 11.
  for (int i = 0; i < gif->SavedImages[0].ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = gif->SavedImages[0].ExtensionBlocks[i];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11) {
      loops = std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0";
    }
  }
  EXPECT_TRUE(loops);
  DGifCloseFile(gif, &error);

  GifWriter nowhere;
  EXPECT_FALSE(OpenGif(nowhere, Path("missing/clip.gif"), Ramp(), 320, 200));
  // Closing a writer that failed to open is allowed and reports failure again.
  EXPECT_FALSE(CloseGif(nowhere));
}

// Draws every frame of a GIF in turn as a viewer does (each left in place, its transparent index
// showing what is below) and returns the screen after each, with each frame's rectangle.
struct GifPlayback {
  std::vector<PicturePixels> screens;
  std::vector<GifImageDesc> rectangles;
  std::vector<int> transparent;  // each frame's transparent index, NO_TRANSPARENT_COLOR for none
};
GifPlayback PlayGif(const std::string& path) {
  GifPlayback playback;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  // An empty playback makes the caller's check of the frame count fail.
  if (gif == nullptr) return playback;
  if (DGifSlurp(gif) == GIF_OK) {
    PicturePixels screen{};
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT) << "frame " << i;
      const GifImageDesc& d = image.ImageDesc;
      for (int y = 0; y < d.Height; ++y) {
        for (int x = 0; x < d.Width; ++x) {
          const int index = image.RasterBits[y * d.Width + x];
          // NO_TRANSPARENT_COLOR is -1 and matches no index, so such a frame is drawn whole. at()
          // throws if a frame reaches past the end of the screen.
          if (index != control.TransparentColor) screen.at(static_cast<std::size_t>((d.Top + y) * 320 + d.Left + x)) = static_cast<std::uint8_t>(index);
        }
      }
      playback.screens.push_back(screen);
      playback.rectangles.push_back(d);
      playback.transparent.push_back(control.TransparentColor);
    }
  }
  DGifCloseFile(gif, &error);
  return playback;
}

// Each frame changes the one before in a way of its own: not at all, in one pixel, in a square,
// in colours that leave no index free for transparency, in two far corners, everywhere.
TEST_F(PictureFilesTest, GifFramesAfterTheFirstHoldOnlyWhatChangedAndShowThePicturesExactly) {
  // Pictures 0 and 1 stay equal. Each one up to 5 starts as a copy of the one before, so the
  // copies must be made in this order.
  std::vector<PicturePixels> pictures(7, Stripes());
  pictures[2][199 * 320 + 319] = 7;
  pictures[3] = pictures[2];
  for (int y = 50; y < 90; ++y) {
    for (int x = 100; x < 140; ++x) pictures[3][y * 320 + x] = static_cast<std::uint8_t>(x + y);
  }
  pictures[4] = pictures[3];
  // This row uses all 256 indices, and each pixel differs from the stripes below it. The one
  // changed pixel in row 1 makes the rectangle two rows high, so the unchanged pixels beside it
  // have to be stored as their own colours.
  for (int x = 0; x < 256; ++x) pictures[4][x] = static_cast<std::uint8_t>(255 - x);
  pictures[4][320] = 77;
  pictures[5] = pictures[4];
  for (int y = 0; y < 10; ++y) {
    // The squares cover columns 10 to 19 and 300 to 309, rows 10 to 19 and 180 to 189, which makes
    // one rectangle of 300 by 180, mostly unchanged.
    for (int x = 0; x < 10; ++x) pictures[5][(10 + y) * 320 + 10 + x] = pictures[5][(180 + y) * 320 + 300 + x] = 200;
  }
  // Values stop at 250, which leaves indices free to mark the pixels that happen to stay the same.
  for (std::size_t o = 0; o < pictures[6].size(); ++o) pictures[6][o] = static_cast<std::uint8_t>(o * 7 % 251);
  // An unchanged picture still takes a frame, of one transparent pixel. Where every pixel of the
  // rectangle changed, as in frames 2 and 3, no transparent index is set.
  struct Expected {
    int left, top, width, height;
    bool transparent;
  } const expected[] = {{0, 0, 320, 200, false}, {0, 0, 1, 1, true},        {319, 199, 1, 1, false},
                        {100, 50, 40, 40, false}, {0, 0, 256, 2, false},    {10, 10, 300, 180, true},
                        {0, 0, 320, 200, true}};
  GifWriter writer;
  ASSERT_TRUE(OpenGif(writer, Path("frames.gif"), Ramp(), 320, 200));
  for (const PicturePixels& picture : pictures) ASSERT_TRUE(PutGifFrame(writer, Whole(picture), 10));
  ASSERT_TRUE(CloseGif(writer));
  const GifPlayback playback = PlayGif(Path("frames.gif"));
  ASSERT_EQ(playback.screens.size(), pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(playback.screens[i] == pictures[i]) << "frame " << i;
    const GifImageDesc& d = playback.rectangles[i];
    EXPECT_EQ((std::vector<int>{d.Left, d.Top, d.Width, d.Height}),
              (std::vector<int>{expected[i].left, expected[i].top, expected[i].width, expected[i].height}))
        << "frame " << i;
    EXPECT_EQ(playback.transparent[i] != NO_TRANSPARENT_COLOR, expected[i].transparent) << "frame " << i;
  }
}

}  // namespace
}  // namespace quendix
