// Builds QUENDIX.FNF from its UTF-8 source: the same lines in code page 437.
#include <fstream>
#include <iostream>
#include <string>

#include "platform/cp437.h"

namespace {

// A line the glyph loader accepts: a character 33..95, a blank, a digit.
bool IsGlyphLine(const std::string& line) {
  return line.size() >= 3 && line[0] >= 33 && line[0] <= 95 && line[1] == ' ' && line[2] >= '0' && line[2] <= '9';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-glyph-file SOURCE.txt QUENDIX.FNF\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ofstream out(argv[2], std::ios::binary);
  if (!in || !out) {
    std::cerr << "make-glyph-file: cannot read " << argv[1] << " or write " << argv[2] << "\n";
    return 1;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string glyph = quendix::Utf8ToCp437(line);
    if ((glyph.find('?') != std::string::npos && line.find('?') == std::string::npos) || glyph.size() > 255 || !IsGlyphLine(glyph)) {
      std::cerr << "make-glyph-file: line " << number << " is not a glyph line: " << line << "\n";
      return 1;
    }
    out << glyph << "\n";
  }
  return out ? 0 : 1;
}
