// Fuzz target: the glyph file QUENDIX.FNF, read from drive C: as start-up reads it and from memory
// as quendix-batch reads its built-in copy; both must fill the same slots with the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_machine.h"
#include "script/glyph_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& fromFile = StartFuzzInput();
  WriteDriveFile(kGlyphFileName, InputText(data, size));
  FuzzCheck(LoadGlyphs(fromFile), "an existing glyph file opens");
  SystemConfig fromText;
  LoadGlyphText(fromText, InputText(data, size));
  for (int k = 0; k < kGlyphSlotCount; ++k) {
    const auto& file = fromFile.glyphSlots[k];
    const auto& text = fromText.glyphSlots[k];
    FuzzCheck((file == nullptr) == (text == nullptr), "the file and its text define the same characters");
    if (file == nullptr) continue;
    FuzzCheck(file->text == text->text, "the file and its text give a character the same line");
    FuzzCheck(!file->tokens.empty() && file->tokens.back().kind == 0, "a glyph's tokens end with the end token");
  }
  return 0;
}
