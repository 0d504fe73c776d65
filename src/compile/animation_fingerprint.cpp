// AnimationFingerprint: one FNV-1a hash over the texts and numbers that make the pictures.
#include "compile/animation_fingerprint.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <vector>

#include "compile/animation_compile.h"
#include "core/engine_version.h"
#include "core/error_channel.h"
#include "documents/object_file.h"
#include "documents/text_form_files.h"
#include "interpreter/document_checks.h"
#include "interpreter/section_tokens.h"
#include "platform/dos_files.h"
#include "script/glyph_file.h"
#include "script/statement_effects.h"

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

// True when a line of the section reads a data file (READ).
bool ReadsDataFiles(const ScriptLines& lines) {
  ScriptLines copy = lines;  // the tokenizer upper-cases in place
  for (const TokenLine& line : TokenizeSection(copy)) {
    if ((LineEffects(line) & kEffectReadsDataFile) != 0) return true;
  }
  TakePendingError();  // a section that cannot be tokenized counts as reading nothing more
  return false;
}

void AddObjectFile(Fingerprint& print, const ObjectPart& object, bool& readsData) {
  const std::string fileName = FieldText(object.name) + ".WBJ";
  ObjectDocument file;
  print.Add(fileName);
  if (ReadObjectPartsEitherForm(fileName, file).status != DocumentReadStatus::Complete) return print.Add("unreadable");
  print.Add(std::to_string(file.parts.size()));
  for (const ObjectPart& part : file.parts) {
    print.Add(FieldText(part.name));
    print.Add(part.lines);
    readsData = readsData || ReadsDataFiles(part.lines);
  }
}

// The name and bytes of every data file of the current directory: a READ may name any of them,
// through a string as well as by a name in quotes.
void AddDataFiles(Fingerprint& print) {
  std::vector<std::string> names = FindDosFiles("*.DAT");
  std::sort(names.begin(), names.end());
  std::vector<char> bytes(65536);
  for (const std::string& name : names) {
    print.Add(name);
    DosFileHandle file = OpenDosFile(name, DosOpenMode::Read);
    if (!file) {
      print.Add("unreadable");
      continue;
    }
    for (std::size_t got; (got = ReadDosFile(*file, bytes.data(), bytes.size())) > 0;) {
      print.Add(std::string_view(bytes.data(), got));
    }
  }
}

}  // namespace

std::uint32_t AnimationFingerprint(const AnimationDocument& document, const SystemConfig& config) {
  Fingerprint print;
  print.Add(EngineVersion());
  const AnimationTiming timing = ReadAnimationTiming(document);
  print.Add(timing.start);
  print.Add(timing.increment);
  print.Add(document.cameraLines);
  const std::size_t listed = ListedObjects(document);
  bool readsData = false;
  for (std::size_t k = 0; k < listed; ++k) {
    print.Add(FieldText(document.parts[k].name));
    print.Add(document.parts[k].lines);
    AddObjectFile(print, document.parts[k], readsData);
    readsData = readsData || ReadsDataFiles(document.parts[k].lines);
  }
  print.Add(document.lightLines);
  readsData = readsData || ReadsDataFiles(document.cameraLines) || ReadsDataFiles(document.lightLines);
  if (readsData) AddDataFiles(print);
  for (int setting = kSettingObjectColor; setting <= kSettingFastMode; ++setting) print.Add(SettingText(config.settings, setting));
  for (const std::shared_ptr<const GlyphScript>& glyph : config.glyphSlots) {
    print.Add(glyph ? std::string_view(glyph->text.data(), glyph->text.size()) : std::string_view());
  }
  return print.hash;
}

}  // namespace quendix
