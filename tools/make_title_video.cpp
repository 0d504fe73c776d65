// Builds the title card of the sample frame script: a one-frame video with two lines of large
// lettering on colour 0, which a frame script lays over its pictures with OVERLAY.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/machine.h"
#include "vga/font_5x7.h"
#include "video/video_file.h"

namespace {

using quendix::kScreenWidth;

constexpr int kGroup = 15;  // the lettering's colour group
constexpr int kShadowShade = 3;

// The shade of a pixel of the lettering: falling from 15 at the top of the line to 9 at its
// foot, dithered as pictures of few colours are, every other pixel two shades darker.
int FaceShade(int x, int y, int top, int height) { return 15 - (y - top) * 6 / height - ((x + y) % 2 == 1 ? 2 : 0); }

// Sets one enlarged font pixel: a scale x scale block, clipped to the screen; shade -1 is the face.
void Block(std::uint8_t* picture, int x, int y, int scale, int shade, int top, int height) {
  for (int dy = 0; dy < scale; ++dy) {
    for (int dx = 0; dx < scale; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || px >= kScreenWidth || py < 0 || py >= quendix::kScreenHeight) continue;
      const int s = shade >= 0 ? shade : FaceShade(px, py, top, height);
      picture[py * kScreenWidth + px] = static_cast<std::uint8_t>(16 * kGroup + s);
    }
  }
}

// One line of text centred at row top, each font pixel scale x scale: first a dark shadow one
// pixel down and right, then the dithered letters.
void DrawLine(std::uint8_t* picture, std::string_view text, int top, int scale) {
  const int width = static_cast<int>(text.size()) * 6 * scale;
  const int left = (kScreenWidth - width) / 2;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const quendix::Glyph5x7& glyph = quendix::GlyphOf(static_cast<std::uint8_t>(text[i]));
      for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
          if ((glyph[row] & (0x10 >> column)) == 0) continue;
          const int x = left + (static_cast<int>(i) * 6 + column) * scale, y = top + row * scale;
          const int offset = pass == 0 ? 1 : 0;
          Block(picture, x + offset, y + offset, scale, pass == 0 ? kShadowShade : -1, top, 7 * scale);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-title-video QUENDIX.RGB OUT.VDO\n";
    return 2;
  }
  quendix::ColorChart chart{};
  std::ifstream in(argv[1], std::ios::binary);
  in.read(reinterpret_cast<char*>(chart.data()), static_cast<std::streamsize>(chart.size()));
  if (in.gcount() != static_cast<std::streamsize>(chart.size())) {
    std::cerr << "make-title-video: cannot read the colour chart " << argv[1] << "\n";
    return 1;
  }
  const std::string out = argv[2];
  const std::size_t slash = out.rfind('/');
  quendix::MountDriveC(slash == std::string::npos ? "." : out.substr(0, slash));
  const std::string name = slash == std::string::npos ? out : out.substr(slash + 1);
  quendix::DeleteDosFile("C:\\" + name);
  std::uint8_t* picture = quendix::TheDisplay().graphics.data();
  quendix::TheDisplay().graphics.fill(0);
  DrawLine(picture, "QUENDIX 3D", 24, 4);
  DrawLine(picture, "SUNSET", 64, 2);
  if (quendix::AppendFullFrame("C:\\" + name, picture, chart) <= 0) {
    std::cerr << "make-title-video: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}
