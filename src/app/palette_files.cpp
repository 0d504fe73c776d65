// Reading and writing .hex, .gpl and JASC .pal palettes.
#include "app/palette_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace quendix {

namespace {

// Converts between palette text in three formats and lists of colours. ParsePalette splits the
// text into trimmed lines, drops a leading byte order mark and hands them to the parser of the
// chosen format. The parsers share HexColour or DecimalColour for single entries and stop at the
// first bad line, naming it in problem. FormatPalette goes the other way and writes all 256
// entries.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Removing "\r" too lets files with Windows line ends match the headers exactly.
std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

// Blank lines are kept, so that an index into the result still gives the line number in the file.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(Trimmed(line));
  return lines;
}

// True for an empty text, so HexColour checks the length first.
bool IsHexDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// "RRGGBB" or "#RRGGBB" (an alpha pair after it is allowed and left aside).
std::optional<PaletteColour> HexColour(std::string word) {
  if (!word.empty() && word[0] == '#') word.erase(0, 1);
  if ((word.size() != 6 && word.size() != 8) || !IsHexDigits(word)) return std::nullopt;
  PaletteColour colour{};
  // Each pair of digits is one channel: "FF8000" gives 255, 128, 0.
  for (int k = 0; k < 3; ++k) colour[k] = static_cast<std::uint8_t>(std::stoi(word.substr(2 * k, 2), nullptr, 16));
  return colour;
}

// Three whole numbers 0..255 at the start of the line; the rest (a GIMP colour's name) is free.
std::optional<PaletteColour> DecimalColour(const std::string& line) {
  std::istringstream in(line);
  int red = -1, green = -1, blue = -1;
  if (!(in >> red >> green >> blue)) return std::nullopt;
  // The third number must end at a space or the line's end, so "10 20 30.5" and "10 20 30abc" are
  // refused.
  const int next = in.peek();
  if (next != EOF && !std::isspace(next)) return std::nullopt;
  for (int value : {red, green, blue}) {
    if (value < 0 || value > 255) return std::nullopt;
  }
  return PaletteColour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
}

std::string LineProblem(std::size_t index, const std::string& what) {
  return "line " + std::to_string(index + 1) + ": " + what;
}

// Only ";" starts a comment here, since "#" may open a colour. A text without colours gives an
// empty list, not a failure.
std::optional<std::vector<PaletteColour>> ParseHex(const std::vector<std::string>& lines, std::string& problem) {
  std::vector<PaletteColour> colours;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] == ';') continue;
    const std::optional<PaletteColour> colour = HexColour(lines[i]);
    if (!colour) {
      problem = LineProblem(i, "not a colour RRGGBB: " + lines[i]);
      return std::nullopt;
    }
    colours.push_back(*colour);
  }
  return colours;
}

std::optional<std::vector<PaletteColour>> ParseGimp(const std::vector<std::string>& lines, std::string& problem) {
  if (lines.empty() || lines[0] != "GIMP Palette") {
    problem = "line 1: a GIMP palette starts with \"GIMP Palette\"";
    return std::nullopt;
  }
  std::vector<PaletteColour> colours;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // rfind with position 0 tests only the start of the line. These lines are skipped wherever
    // they stand, not just above the colours.
    if (line.empty() || line[0] == '#' || line.rfind("Name:", 0) == 0 || line.rfind("Columns:", 0) == 0) continue;
    const std::optional<PaletteColour> colour = DecimalColour(line);
    if (!colour) {
      problem = LineProblem(i, "not a colour \"red green blue name\" of 0 to 255: " + line);
      return std::nullopt;
    }
    colours.push_back(*colour);
  }
  return colours;
}

std::optional<std::vector<PaletteColour>> ParseJasc(const std::vector<std::string>& lines, std::string& problem) {
  if (lines.size() < 3 || lines[0] != "JASC-PAL" || lines[1] != "0100") {
    problem = "line 1: a JASC palette starts with \"JASC-PAL\", \"0100\" and its number of colours";
    return std::nullopt;
  }
  std::size_t count = 0;
  // The test for an empty line is needed because all_of accepts one. With digits only and at most
  // four of them, stoul below can neither throw nor overflow.
  if (lines[2].empty() || !std::all_of(lines[2].begin(), lines[2].end(), [](unsigned char c) { return std::isdigit(c) != 0; }) ||
      lines[2].size() > 4) {
    problem = "line 3: the number of colours: " + lines[2];
    return std::nullopt;
  }
  count = std::stoul(lines[2]);
  std::vector<PaletteColour> colours;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::optional<PaletteColour> colour = DecimalColour(lines[i]);
    if (!colour) {
      problem = LineProblem(i, "not a colour \"red green blue\" of 0 to 255: " + lines[i]);
      return std::nullopt;
    }
    colours.push_back(*colour);
  }
  // Catches a file cut short as well as one with extra lines; blank lines were not counted.
  if (colours.size() != count) {
    problem = "the palette says " + std::to_string(count) + " colours and holds " + std::to_string(colours.size());
    return std::nullopt;
  }
  return colours;
}

}  // namespace

// Looks only at the end of the path, in lower case, so "A.GPL" is Gimp.
std::optional<PaletteFormat> PaletteFormatOf(const std::string& path) {
  const std::string name = Lower(path);
  auto endsWith = [&](const char* tail) {
    const std::string end(tail);
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  if (endsWith(".hex")) return PaletteFormat::Hex;
  if (endsWith(".gpl")) return PaletteFormat::Gimp;
  if (endsWith(".pal")) return PaletteFormat::Jasc;
  return std::nullopt;
}

std::optional<std::vector<PaletteColour>> ParsePalette(const std::string& text, PaletteFormat format,
                                                       std::string& problem) {
  std::vector<std::string> lines = Lines(text);
  // Left in place, the mark would make the first line fail the header comparison or the colour
  // test.
  if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);  // a UTF-8 mark
  switch (format) {
    case PaletteFormat::Hex: return ParseHex(lines, problem);
    case PaletteFormat::Gimp: return ParseGimp(lines, problem);
    case PaletteFormat::Jasc: return ParseJasc(lines, problem);
  }
  return std::nullopt;
}

std::string FormatPalette(const RgbPalette& palette, PaletteFormat format, const std::string& name) {
  std::string text;
  const char* end = format == PaletteFormat::Jasc ? "\r\n" : "\n";  // JASC files come from Windows
  if (format == PaletteFormat::Gimp) text = "GIMP Palette\nName: " + name + "\nColumns: 16\n#\n";
  // The count must match the 256 lines written below, or ParseJasc would refuse the file.
  if (format == PaletteFormat::Jasc) text = "JASC-PAL\r\n0100\r\n256\r\n";
  for (int i = 0; i < 256; ++i) {
    const int r = palette[3 * i], g = palette[3 * i + 1], b = palette[3 * i + 2];
    // The longest line, "255 255 255", a tab and "group 15 shade 15", takes 29 characters and the
    // closing zero.
    char line[48];
    switch (format) {
      case PaletteFormat::Hex: std::snprintf(line, sizeof line, "%02x%02x%02x", r, g, b); break;
      // Names entries by rows of 16: entry 37 is "group 2 shade 5".
      case PaletteFormat::Gimp: std::snprintf(line, sizeof line, "%3d %3d %3d\tgroup %d shade %d", r, g, b, i / 16, i % 16); break;
      case PaletteFormat::Jasc: std::snprintf(line, sizeof line, "%d %d %d", r, g, b); break;
    }
    text += line;
    text += end;
  }
  return text;
}

}  // namespace quendix
