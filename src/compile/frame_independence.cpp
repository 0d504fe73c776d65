// The rule under which frames can be rendered apart, checked line by line over every section.
#include "compile/frame_independence.h"

#include <new>

#include "core/error_channel.h"
#include "documents/object_file.h"
#include "documents/text_form_files.h"
#include "interpreter/document_checks.h"
#include "interpreter/section_tokens.h"
#include "script/glyph_file.h"
#include "script/keywords.h"
#include "script/statement_effects.h"

namespace quendix {
namespace {

bool HoldsKind(const TokenLine& tokens, int kind, int from) {
  for (std::size_t i = static_cast<std::size_t>(from); i < tokens.size(); ++i) {
    if (tokens[i].kind == kind) return true;
  }
  return false;
}

// What the checks found beside the rule's own record.
struct Findings {
  FrameIndependence& found;
  bool printsText = false;  // some line holds PRINT, which runs the glyph scripts
};

// The first line of the section that carries something over, with its place in front.
std::string FirstCarry(const ScriptLines& lines, const std::string& place, Findings& findings) {
  ScriptLines copy = lines;  // the tokenizer upper-cases in place; the document stays as it is
  const std::vector<TokenLine> tokenized = TokenizeSection(copy);
  if (tokenized.size() != lines.size()) {
    TakePendingError();
    return place + " cannot be read for lack of memory";
  }
  std::string reason;
  for (std::size_t n = 0; n < tokenized.size(); ++n) {
    if (HoldsKind(tokenized[n], kKeywordPrint, 0)) findings.printsText = true;
    const std::string carried = WhatLineCarries(tokenized[n]);
    if (reason.empty() && !carried.empty()) reason = place + " line " + std::to_string(n + 1) + " " + carried;
  }
  return reason;
}

void Note(FrameIndependence& found, const std::string& reason) {
  if (found.independent && !reason.empty()) {
    found.independent = false;
    found.reason = reason;
  }
}

// The object parts of NAME.WBJ, or the reason they cannot be checked.
void CheckObjectFile(const ObjectPart& object, Findings& findings) {
  FrameIndependence& found = findings.found;
  const std::string fileName = FieldText(object.name) + ".WBJ";
  ObjectDocument file;
  if (ReadObjectPartsEitherForm(fileName, file).status != DocumentReadStatus::Complete) {
    Note(found, fileName + " cannot be read");
    return;
  }
  for (const ObjectPart& part : file.parts) {
    Note(found, FirstCarry(part.lines, "object part " + FieldText(part.name) + " of " + fileName, findings));
  }
}

// The first glyph script that draws random numbers; PRINT runs it for every sample it tests.
std::string GlyphCarry(const SystemConfig& config) {
  for (std::size_t k = 0; k < config.glyphSlots.size(); ++k) {
    const std::shared_ptr<const GlyphScript>& glyph = config.glyphSlots[k];
    if (glyph && HoldsKind(glyph->tokens, kTokenRnd, 1)) {
      return std::string("the glyph of ") + static_cast<char>(32 + k) + " in " + kGlyphFileName +
             " draws random numbers (RND)";
    }
  }
  return "";
}

}  // namespace

FrameIndependence CheckFrameIndependence(const AnimationDocument& document, const SystemConfig& config) {
  FrameIndependence found;
  Findings findings{found};
  try {
    Note(found, FirstCarry(document.cameraLines, "camera details", findings));
    for (const ObjectPart& object : document.parts) {
      if (IsEndMarker(object)) break;
      Note(found, FirstCarry(object.lines, "object " + FieldText(object.name), findings));
      CheckObjectFile(object, findings);
    }
    Note(found, FirstCarry(document.lightLines, "light details", findings));
    if (findings.printsText) Note(found, GlyphCarry(config));
  } catch (const std::bad_alloc&) {
    Note(found, "the lines cannot be checked for lack of memory");
  }
  return found;
}

}  // namespace quendix
