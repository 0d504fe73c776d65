// The effects of every statement keyword and of RND, and what a line carries to the next frame.
#include "script/statement_effects.h"

#include <array>

#include "script/keywords.h"

namespace quendix {
namespace {

struct EffectRow {
  int kind;
  unsigned effects;
};

constexpr EffectRow kEffectRows[] = {
    // Control flow and letters of the run itself.
    {kKeywordIf, kEffectLocal}, {kKeywordAnd, kEffectLocal}, {kKeywordOr, kEffectLocal},
    {kKeywordElse, kEffectLocal}, {kKeywordLet, kEffectLocal}, {kKeywordFor, kEffectLocal},
    {kKeywordStep, kEffectLocal}, {kKeywordCall, kEffectLocal}, {kKeywordLabel, kEffectLocal},
    {kKeywordEnd, kEffectLocal}, {kKeywordWhile, kEffectLocal}, {kKeywordTo, kEffectLocal},
    {kKeywordAt, kEffectLocal}, {kKeywordSize, kEffectLocal}, {kKeywordFloat, kEffectLocal},
    {kKeywordChar, kEffectLocal},
    // Placement: the position lists of the run.
    {kKeywordShift, kEffectLocal}, {kKeywordRotate, kEffectLocal}, {kKeywordPosition, kEffectLocal},
    {kKeywordDirection, kEffectLocal}, {kKeywordPolar, kEffectLocal}, {kKeywordAlign, kEffectLocal},
    {kKeywordPost, kEffectLocal}, {kKeywordDisplace, kEffectLocal}, {kKeywordCompass, kEffectLocal},
    {kKeywordConvert, kEffectLocal}, {kKeywordDistance, kEffectLocal},
    // Drawing into the picture, and the drawing state.
    {kKeywordDraw, kEffectLocal}, {kKeywordRadial, kEffectLocal}, {kKeywordQuality, kEffectLocal},
    {kKeywordPlot, kEffectLocal}, {kKeywordPolygon, kEffectLocal}, {kKeywordDisk, kEffectLocal},
    {kKeywordCylinder, kEffectLocal}, {kKeywordSphere, kEffectLocal}, {kKeywordColor, kEffectLocal},
    {kKeywordLuster, kEffectLocal}, {kKeywordText, kEffectLocal}, {kKeywordPrint, kEffectLocal},
    {kKeywordMark, kEffectLocal}, {kKeywordCompile, kEffectLocal}, {kKeywordNormal, kEffectLocal},
    {kKeywordWire, kEffectLocal}, {kKeywordGapfill, kEffectLocal}, {kKeywordFast, kEffectLocal},
    {kKeywordScreen, kEffectLocal}, {kKeywordMode, kEffectLocal}, {kKeywordMove, kEffectLocal},
    {kKeywordChange, kEffectLocal}, {kKeywordFilter, kEffectLocal}, {kKeywordColorchart, kEffectLocal},
    {kKeywordChart, kEffectLocal}, {kKeywordDelta, kEffectLocal}, {kKeywordFrame, kEffectLocal},
    // PIXEL draws a pixel as a statement and reads one back as L = PIXEL; ZBUFFER reads depths.
    {kKeywordPixel, kEffectLocal | kEffectReadsPicture}, {kKeywordZbuffer, kEffectReadsPicture},
    // Camera and lights.
    {kKeywordLight, kEffectLocal}, {kKeywordIntensity, kEffectLocal}, {kKeywordAmbience, kEffectLocal},
    {kKeywordSpecular, kEffectLocal}, {kKeywordCamera, kEffectLocal}, {kKeywordFocus, kEffectLocal},
    {kKeywordAspect, kEffectLocal},
    // What reaches beyond the run.
    {kKeywordSet, kEffectWritesGlobal},
    {kKeywordRandomize, kEffectSeedsRandom},
    {kTokenRnd, kEffectDrawsRandom},
    {kKeywordRead, kEffectReadsDataFile},
    {kKeywordWrite, kEffectWritesDataFile},
    {kKeywordDiagnose, kEffectWaitsForPerson},
    {kKeywordMouse, kEffectWaitsForPerson},
    {kKeywordLoad, kEffectUsesVideoFiles}, {kKeywordOverlay, kEffectUsesVideoFiles},
    {kKeywordSave, kEffectUsesVideoFiles}, {kKeywordDelete, kEffectUsesVideoFiles},
    {kKeywordLoadchart, kEffectUsesChart}, {kKeywordSavechart, kEffectUsesChart},
};

constexpr std::array<unsigned, 256> EffectsByKind() {
  std::array<unsigned, 256> table{};
  for (const EffectRow& row : kEffectRows) table[static_cast<std::size_t>(row.kind)] |= row.effects;
  return table;
}
constexpr std::array<unsigned, 256> kEffectsByKind = EffectsByKind();

// The name of a name token as the table keeps it: its letters and digits, upper case.
std::string NameAt(const TokenLine& tokens, int index) {
  std::string name;
  for (const char* c = TextAt(tokens, index); c != nullptr && IsWordCharacter(*c); ++c) name += UpperAscii(*c);
  return name;
}

// The first token of the line whose effects include one of mask, or -1.
int FirstWith(const TokenLine& tokens, unsigned mask) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if ((KeywordEffects(tokens[i].kind) & mask) != 0) return static_cast<int>(i);
  }
  return -1;
}

std::string WordOf(int kind) {
  if (kind == kTokenRnd) return "RND";
  for (const VocabularyEntry& entry : kStatementKeywords) {
    if (entry.code == kind) return entry.word;
  }
  return "?";
}

}  // namespace

unsigned KeywordEffects(int kind) {
  return kind >= 0 && kind < 256 ? kEffectsByKind[static_cast<std::size_t>(kind)] : 0;
}

unsigned LineEffects(const TokenLine& tokens) {
  unsigned effects = KindAt(tokens, 0) == kTokenName ? unsigned{kEffectWritesGlobal} : 0u;
  for (const Token& token : tokens) effects |= KeywordEffects(token.kind);
  return effects;
}

std::string WhatLineCarries(const TokenLine& tokens) {
  switch (KindAt(tokens, 0)) {
    case kKeywordSet: return "writes the global variable " + NameAt(tokens, 1);
    case kTokenName: return "writes the global variable " + NameAt(tokens, 0);
    default: break;
  }
  // The statements below only ever start a line; they are looked for anywhere to be sure.
  const struct {
    unsigned effect;
    const char* words;
  } phrases[] = {
      {kEffectWritesGlobal, "writes a global variable"}, {kEffectSeedsRandom, "sets the random numbers"},
      {kEffectDrawsRandom, "draws random numbers"},       {kEffectWritesDataFile, "writes a data file"},
  };
  for (const auto& phrase : phrases) {
    const int at = FirstWith(tokens, phrase.effect);
    if (at >= 0) return std::string(phrase.words) + " (" + WordOf(tokens[static_cast<std::size_t>(at)].kind) + ")";
  }
  const int waits = FirstWith(tokens, kEffectWaitsForPerson);
  if (waits >= 0) return "waits at " + WordOf(tokens[static_cast<std::size_t>(waits)].kind);
  static_assert(kEffectsCarriedToNextFrame ==
                    (kEffectWritesGlobal | kEffectSeedsRandom | kEffectDrawsRandom | kEffectWritesDataFile |
                     kEffectWaitsForPerson),
                "every effect carried to the next frame has its words above");
  return "";
}

}  // namespace quendix
