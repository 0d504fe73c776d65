// The statement effects: every keyword of the vocabulary has a row with at least one effect, and
// the two decisions drawn from the table (what a frame carries, what pixels share) follow it.
#include "script/statement_effects.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "script/keywords.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

TEST(StatementEffectsTest, EveryKeywordAndRndHasARowWithEffects) {
  for (const VocabularyEntry& entry : kStatementKeywords) {
    SCOPED_TRACE(entry.word);
    EXPECT_NE(KeywordEffects(entry.code), 0u);
  }
  EXPECT_EQ(KeywordEffects(kTokenRnd), kEffectDrawsRandom);
  for (const VocabularyEntry& entry : kFunctionNames) EXPECT_EQ(KeywordEffects(entry.code), 0u) << entry.word;
}

// The tokens of a line; the text stays with them, since name tokens point into it.
TokenLine Tokens(const char* text, std::string& line) {
  line = text;
  std::optional<TokenLine> tokens = TokenizeLine(line.data());
  EXPECT_TRUE(tokens);
  return tokens.value_or(TokenLine{});
}

TEST(StatementEffectsTest, LinesCarryWhatTheirStatementsDo) {
  const struct {
    const char* line;
    unsigned effects;
    const char* carried;
  } cases[] = {
      {"SHIFT X, 3", kEffectLocal, ""},
      {"SET SPEED = 2", kEffectWritesGlobal, "writes the global variable SPEED"},
      {"height = 3", kEffectWritesGlobal, "writes the global variable HEIGHT"},
      {"A = RND", kEffectDrawsRandom, "draws random numbers (RND)"},
      {"RANDOMIZE 7", kEffectSeedsRandom, "sets the random numbers (RANDOMIZE)"},
      {"WRITE \"OUT\" FLOAT A", kEffectLocal | kEffectWritesDataFile, "writes a data file (WRITE)"},
      {"READ \"IN\" FLOAT A", kEffectLocal | kEffectReadsDataFile, ""},
      {"DIAGNOSE \"HERE\"", kEffectWaitsForPerson, "waits at DIAGNOSE"},
      {"P = PIXEL 160, 100", kEffectLocal | kEffectReadsPicture, ""},
      {"IF RND > 0.5", kEffectLocal | kEffectDrawsRandom, "draws random numbers (RND)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text;
    const TokenLine tokens = Tokens(c.line, text);
    EXPECT_EQ(LineEffects(tokens), c.effects);
    EXPECT_EQ(WhatLineCarries(tokens), c.carried);
    EXPECT_EQ((c.effects & kEffectsCarriedToNextFrame) != 0, c.carried[0] != '\0');
  }
}

}  // namespace
}  // namespace quendix
