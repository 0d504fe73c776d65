// LoadGlyphs: reads the glyph file line by line into the glyph slots.
#include "script/glyph_file.h"

#include <memory>
#include <new>
#include <string>

#include "core/error_channel.h"
#include "platform/dos_files.h"
#include "script/keywords.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// Lines hold up to 255 characters; one more is read so that the line end of the longest line is
// taken with it instead of coming back as an empty line that would end the file.
constexpr std::size_t kGlyphLineLimit = 255;

// The line without its line end.
std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// Column 1 the character (33..95), column 2 a blank, column 3 a digit.
bool IsGlyphLine(const std::string& line) {
  if (line.size() < 3) return false;
  unsigned char c = static_cast<unsigned char>(line[0]);
  return c >= 33 && c <= 95 && line[1] == ' ' && IsAsciiDigit(static_cast<unsigned char>(line[2]));
}

// The tokenized line, or none when memory ran out (the tokenizer's code is then pending).
std::shared_ptr<const GlyphScript> MakeGlyph(const std::string& line) {
  try {
    auto glyph = std::make_shared<GlyphScript>();
    glyph->text.assign(line.begin(), line.end());
    glyph->text.push_back('\0');
    // A double quote in column 1 would open a string literal that swallows the whole script;
    // the character is tokenized as a lone invalid token instead, so token 0 stays one token.
    const char character = glyph->text[0];
    if (character == '"') glyph->text[0] = '!';
    std::optional<TokenLine> tokens = TokenizeLine(glyph->text.data());
    glyph->text[0] = character;
    if (!tokens) return nullptr;
    glyph->tokens = std::move(*tokens);
    return glyph;
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorLanguageMemory);
    return nullptr;
  }
}

// Fills the slots from the lines nextLine gives (each with its line end), up to the first line
// that defines no character.
template <typename NextLine>
void StoreGlyphLines(SystemConfig& config, NextLine nextLine) {
  while (std::optional<std::string> read = nextLine()) {
    std::string line = WithoutLineEnd(*read);
    if (!IsGlyphLine(line)) break;
    auto& slot = config.glyphSlots[static_cast<unsigned char>(line[0]) - 32];
    if (slot == nullptr) slot = MakeGlyph(line);
  }
}

}  // namespace

CompiledSection* GlyphScript::Compiled() const {
  std::call_once(compileOnce_, [this] { compiled_ = CompileSection(std::span<TokenLine>(&tokens, 1), 1); });
  return compiled_.get();
}

bool LoadGlyphs(SystemConfig& config) {
  for (auto& slot : config.glyphSlots) slot.reset();
  DosFileHandle file = OpenDosFile(kGlyphFileName, DosOpenMode::Read, true);
  if (!file) return false;
  StoreGlyphLines(config, [&] { return ReadDosLine(*file, kGlyphLineLimit + 1); });
  CloseDosFile(std::move(file));
  return true;
}

void LoadGlyphText(SystemConfig& config, std::string_view text) {
  for (auto& slot : config.glyphSlots) slot.reset();
  text = text.substr(0, text.find('\x1A'));  // Ctrl-Z ends a text file
  // Lines are cut as ReadDosLine cuts a file read in text mode, where CR LF arrives as one LF.
  StoreGlyphLines(config, [&]() -> std::optional<std::string> {
    std::string line;
    while (line.size() <= kGlyphLineLimit && !text.empty()) {
      const std::size_t taken = text.starts_with("\r\n") ? 2 : 1;
      line += text[taken - 1];  // of CR LF the LF
      text.remove_prefix(taken);
      if (line.back() == '\n') break;
    }
    if (line.empty()) return std::nullopt;
    return line;
  });
}

}  // namespace quendix
