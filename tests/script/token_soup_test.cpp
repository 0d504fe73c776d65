// Random token soup and random bytes through the checker and the script operations: no crash,
// no read beyond the tokens (the sanitizer build watches), every index returned within the line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/system_config.h"
#include "platform/console.h"
#include "script/assignment.h"
#include "script/blocks.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/keywords.h"
#include "script/strings.h"
#include "script/syntax_check.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

constexpr SectionKind kAllKinds[] = {SectionKind::ObjectPart, SectionKind::ActionDetails, SectionKind::CameraDetails,
                                     SectionKind::LightDetails, SectionKind::FrameDetails};

// Pieces a line is made of: every keyword and function, letters, numbers, separators, the
// special characters of the language, literals with and without their closing quote.
std::vector<std::string> Vocabulary() {
  std::vector<std::string> pieces;
  for (const VocabularyEntry& entry : kStatementKeywords) pieces.push_back(entry.word);
  for (const VocabularyEntry& entry : kFunctionNames) pieces.push_back(entry.word);
  for (const char* word : {"TIME", "INC", "COUNT", "RND", "speed", "LOOP1", "A", "X", "Y", "Z", "I", "1", "2.5",
                           "1E5", "0", "99999", "\"TEXT\"", "\"OPEN", ",", ":", "=", "<", ">", "<=", "<>", ">=",
                           "(", ")", "[", "]", "+", "-", "*", "/", "^", "$", "//", "#", ".",
                           "\x10", "\x11", "\x18", "\x1E", "\x1F", "\xAE", "\xAF", "\xEF", "\xFE", "\xE3", "\xF8",
                           "\xFD", "\xFB", "\t"}) {
    pieces.push_back(word);
  }
  return pieces;
}

std::string TokenSoup(std::mt19937& random, const std::vector<std::string>& pieces) {
  std::string line(random() % 4, ' ');
  int count = static_cast<int>(random() % 40);
  for (int i = 0; i < count; ++i) {
    line += pieces[random() % pieces.size()];
    if (random() % 3 != 0) line += ' ';
  }
  return line;
}

std::string RandomBytes(std::mt19937& random) {
  std::string line(random() % 120, '\0');
  for (char& c : line) c = static_cast<char>(random() % 256);
  return line;
}

// Runs the operations an executor uses at every index of the line, also before and after it.
void RunOperationsEverywhere(const std::string& source) {
  std::string text = source;
  std::optional<TokenLine> tokens = TokenizeLine(text.data());
  ASSERT_TRUE(tokens.has_value());
  const int last = static_cast<int>(tokens->size()) - 1;
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  SystemConfig config;
  char built[16];
  for (int i = -2; i <= last + 2; ++i) {
    std::unique_ptr<VariableScope> record = CreateScope(nullptr);
    int end = CheckExpression(*tokens, *record, i);
    EXPECT_TRUE(end >= 0 && end <= last) << source << " at " << i;
    end = Evaluate(*tokens, *scope, i);
    EXPECT_TRUE(end >= 0 && end <= last) << source << " at " << i;
    end = BuildString(*tokens, *scope, built, 15, i);
    EXPECT_TRUE(end >= 0 && end <= last) << source << " at " << i;
    AssignVariable(*tokens, *scope, i);
    ReadPixel(*tokens, *scope, i);
    DeclareArray(*tokens, *scope, config, i);
    ResetConsole();
  }
  SetGlobal(*tokens, *scope);
  AssignGlobal(*tokens, *scope);
  if (KindAt(*tokens, 0) == kTokenName) LookUpGlobal(*tokens, *scope, 0);
}

// Every index outside the line reads as the end token, and only tokens with a text give one.
TEST(TokenAccessTest, OutOfRangeReadsAsTheEndToken) {
  std::string text = "PRINT \"A\", speed, 2.5";
  TokenLine tokens = *TokenizeLine(text.data());
  ASSERT_EQ(tokens.size(), 7u);
  for (int i : {-100, -1, 7, 8, 1000000}) {
    EXPECT_EQ(KindAt(tokens, i), kTokenEnd) << i;
    EXPECT_EQ(TextAt(tokens, i), nullptr) << i;
    EXPECT_EQ(ValueAt(tokens, i), 0.0f) << i;
  }
  EXPECT_EQ(std::string(TextAt(tokens, 1), 1), "A");
  EXPECT_EQ(std::string(TextAt(tokens, 3), 5), "speed");
  EXPECT_EQ(TextAt(tokens, 0), nullptr);  // a keyword has no text
  EXPECT_EQ(ValueAt(tokens, 5), 2.5f);
  EXPECT_EQ(ValueAt(tokens, 3), 0.0f);    // a name has no value
  const TokenLine empty;
  EXPECT_EQ(KindAt(empty, 0), kTokenEnd);
  EXPECT_EQ(CheckLine(SectionKind::ObjectPart, text), 0);
}

TEST(TokenSoupTest, RandomLinesNeverCrashTheChecker) {
  std::mt19937 random(20240229);
  const std::vector<std::string> pieces = Vocabulary();
  for (int n = 0; n < 3000; ++n) {
    const std::string line = n % 2 == 0 ? TokenSoup(random, pieces) : RandomBytes(random);
    for (SectionKind kind : kAllKinds) {
      LineCheckCounts counts = CheckLineCounts(kind, line);
      ASSERT_GE(counts.errors, 0) << line;
      ASSERT_GE(counts.matched, 0) << line;
      ASSERT_EQ(counts.errors == 0, CheckLine(kind, line) == 0) << line;
      if (counts.matched == 0) {
        ASSERT_EQ(counts.errors, 1) << line;  // unrecognised: one error
      }
    }
  }
}

TEST(TokenSoupTest, RandomLinesNeverMakeAnOperationLeaveTheLine) {
  std::mt19937 random(77);
  const std::vector<std::string> pieces = Vocabulary();
  for (int n = 0; n < 600; ++n) {
    RunOperationsEverywhere(n % 3 == 0 ? RandomBytes(random) : TokenSoup(random, pieces));
  }
}

TEST(TokenSoupTest, RandomSectionsResolveWithinTheirLines) {
  std::mt19937 random(5);
  const std::vector<std::string> pieces = Vocabulary();
  for (int n = 0; n < 200; ++n) {
    std::vector<std::string> texts;
    for (int k = 0; k < 1 + static_cast<int>(random() % 12); ++k) texts.push_back(TokenSoup(random, pieces));
    std::vector<TokenLine> lines;
    for (std::string& text : texts) lines.push_back(*TokenizeLine(text.data()));
    SystemConfig config;
    ResolveBlocks(lines, config);
    ResetConsole();
  }
}

// Long lines: the error count stays positive however many mistakes a line holds.
TEST(TokenSoupTest, HugeLinesKeepAPositiveCount) {
  std::string line = "PRINT";
  for (int i = 0; i < 40000; ++i) line += " :";
  for (SectionKind kind : kAllKinds) EXPECT_GT(CheckLine(kind, line), 0);
  std::string sum = "X = 1";
  for (int i = 0; i < 20000; ++i) sum += "+1";
  EXPECT_GT(CheckLine(SectionKind::ObjectPart, sum), 0);
}

}  // namespace
}  // namespace quendix
