// AnimationFingerprint: one FNV-1a hash over the texts and numbers that make the pictures.
#include "compile/animation_fingerprint.h"

#include <bit>
#include <string_view>

#include "documents/object_file.h"
#include "compile/animation_compile.h"
#include "documents/text_form_files.h"
#include "interpreter/document_checks.h"
#include "script/glyph_file.h"

namespace quendix {
namespace {

struct Fingerprint {
  std::uint32_t hash = 2166136261u;

  void Add(std::string_view text) {
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    hash = (hash ^ 0u) * 16777619u;  // a terminator, so that "AB","C" and "A","BC" differ
  }
  void Add(float value) { Add(std::to_string(std::bit_cast<std::uint32_t>(value))); }
  void Add(const ScriptLines& lines) {
    Add(std::to_string(lines.size()));
    for (const std::string& line : lines) Add(line);
  }
};

void AddObjectFile(Fingerprint& print, const ObjectPart& object) {
  const std::string fileName = FieldText(object.name) + ".WBJ";
  ObjectDocument file;
  print.Add(fileName);
  if (ReadObjectPartsEitherForm(fileName, file).status != DocumentReadStatus::Complete) return print.Add("unreadable");
  print.Add(std::to_string(file.parts.size()));
  for (const ObjectPart& part : file.parts) {
    print.Add(FieldText(part.name));
    print.Add(part.lines);
  }
}

}  // namespace

std::uint32_t AnimationFingerprint(const AnimationDocument& document, const SystemConfig& config) {
  Fingerprint print;
  const AnimationTiming timing = ReadAnimationTiming(document);
  print.Add(timing.start);
  print.Add(timing.increment);
  print.Add(document.cameraLines);
  const std::size_t listed = ListedObjects(document);
  for (std::size_t k = 0; k < listed; ++k) {
    print.Add(FieldText(document.parts[k].name));
    print.Add(document.parts[k].lines);
    AddObjectFile(print, document.parts[k]);
  }
  print.Add(document.lightLines);
  for (int setting = kSettingObjectColor; setting <= kSettingFastMode; ++setting) print.Add(SettingText(config.settings, setting));
  for (const std::shared_ptr<const GlyphScript>& glyph : config.glyphSlots) {
    print.Add(glyph ? std::string_view(glyph->text.data(), glyph->text.size()) : std::string_view());
  }
  return print.hash;
}

}  // namespace quendix
