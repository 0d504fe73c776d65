// The glyph file: one shape script per character, loaded into the glyph slots at start-up.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/system_config.h"
#include "script/compiled_section.h"
#include "script/token.h"

namespace quendix {

// The script of one character: its line as read (zero-terminated) and the tokens of the whole
// line, which point into the text. Token 0 is the character itself; the shape starts at token 1.
// Not copyable, so that the tokens never point into another copy's text.
struct GlyphScript {
  std::vector<char> text;
  // Compiling the shape numbers its expressions in these tokens, at the first Compiled().
  mutable TokenLine tokens;

  // The compiled forms of the shape's expressions, which the glyph tests of every sample use:
  // made at the first call, from a part that runs compiled forms (none when the settings then
  // ask for the reduction alone, or memory ran out). Most runs draw no text, and compiling every
  // glyph when the file was loaded cost each start about a millisecond.
  CompiledSection* Compiled() const;

  GlyphScript() = default;
  GlyphScript(const GlyphScript&) = delete;
  GlyphScript& operator=(const GlyphScript&) = delete;

 private:
  mutable std::once_flag compileOnce_;
  mutable std::unique_ptr<CompiledSection> compiled_;
};

inline constexpr const char* kGlyphFileName = "QUENDIX.FNF";

// Clears the 64 slots and reads "QUENDIX.FNF" from the current directory. A line defines
// character c (33..95) when it reads c, a blank, then a digit; reading stops at the first line
// that does not; the first definition of a character counts. False when the file cannot be opened.
bool LoadGlyphs(SystemConfig& config);
// The same from the text of a glyph file held in memory (code page 437, LF or CR LF line ends).
void LoadGlyphText(SystemConfig& config, std::string_view text);

}  // namespace quendix
