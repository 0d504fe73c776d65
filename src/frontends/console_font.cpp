// Reading console font files: gzip through zlib, and the fonts of the two console font packages.
#include "frontends/console_font.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>

namespace quendix {

namespace {

// Finds a font for the text screen on disk: candidate paths are listed, each file is read and
// unpacked, its bytes go to ParsePsfFont, and the first font that can be turned into 256 glyphs is
// returned. A failure at one file only moves the search on; the caller gets an error when the
// whole list is used up. Reading a file stops once 4194304 unpacked bytes are held.
constexpr std::size_t kLargestFontFile = 4 << 20;

std::optional<std::vector<std::uint8_t>> ReadGzipOrPlain(const std::string& path, std::string& error) {
  gzFile file = gzopen(path.c_str(), "rb");  // reads plain files unchanged too
  if (!file) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<std::uint8_t> data;
  std::uint8_t buffer[8192];
  int count = 0;
  // gzread gives 0 at the end and -1 on an error, so count is kept after the loop to tell the two
  // apart.
  while ((count = gzread(file, buffer, sizeof buffer)) > 0 && data.size() < kLargestFontFile) {
    data.insert(data.end(), buffer, buffer + count);
  }
  bool failed = count < 0;
  gzclose(file);
  if (failed) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return data;
}

}  // namespace

std::optional<PsfFont> LoadPsfFont(const std::string& path, std::string& error) {
  auto data = ReadGzipOrPlain(path, error);
  if (!data) return std::nullopt;
  auto font = ParsePsfFont(*data, error);
  if (!font) error = path + ": " + error;
  return font;
}

std::vector<std::string> TextFontCandidates() {
  const std::string folder = "/usr/share/consolefonts/";
  std::vector<std::string> candidates = {folder + "default8x9.psf.gz", folder + "Uni2-VGA8.psf.gz",
                                         folder + "Lat15-VGA8.psf.gz"};
  std::error_code ignored;
  std::vector<std::string> others;
  // With the error code passed, a missing folder gives an empty listing instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::string name = entry.path().filename().string();
    // The suffix has 12 characters, so at least three more must stand before it.
    if (name.size() > 14 && name.ends_with("-VGA8.psf.gz")) others.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting keeps the choice the same on each run.
  std::sort(others.begin(), others.end());
  for (const std::string& other : others) {
    if (std::find(candidates.begin(), candidates.end(), other) == candidates.end()) candidates.push_back(other);
  }
  return candidates;
}

std::optional<TextFont8x8> LoadTextFont8x8(std::string& error) {
  std::vector<std::string> candidates = TextFontCandidates();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    std::string ignored;
    auto font = LoadPsfFont(candidates[i], ignored);
    if (!font) continue;
    // The first file is in code page 437 order; the others are mapped through their Unicode tables.
    auto glyphs = i == 0 ? Cp437FontByPosition(*font) : Cp437FontByUnicode(*font);
    // A font that parses can still give nothing here, such as one under 8 rows high; the next file
    // is then tried.
    if (glyphs) return glyphs;
  }
  error = "No 8 x 8 console font was found in /usr/share/consolefonts: install the package console-data "
          "(default8x9.psf.gz) or console-setup-linux (the VGA8 fonts).";
  return std::nullopt;
}

}  // namespace quendix
