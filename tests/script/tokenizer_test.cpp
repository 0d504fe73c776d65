// The tokenizer, by a table of lines and the tokens they give.
#include "script/tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "script/keywords.h"

namespace quendix {
namespace {

// One token as text: "+n" for n blanks before it, the kind, "=value" for numbers (9 digits),
// "@offset" for tokens that point into the line.
std::string Describe(const TokenLine& tokens, const char* line) {
  std::string out;
  for (const Token& token : tokens) {
    if (!out.empty()) out += ' ';
    // The blank count is put before the token it belongs to, so "speed = 2" reads "5@0 +1 61 +1
    // 1=2 0"; a token with no blanks before it gets no "+" mark.
    if (token.blanks != 0) out += "+" + std::to_string(token.blanks) + " ";
    out += std::to_string(token.kind);
    if (token.kind == kTokenNumber) {
      char value[32];
      // Nine significant digits are enough to tell two different floats apart, so a rounding
      // change in the tokenizer shows up: 1.5E-3 prints as 0.00150000001.
      std::snprintf(value, sizeof value, "=%.9g", static_cast<double>(token.value));
      out += value;
    }
    // The offset is a pointer difference, so line must be the very buffer that was tokenized; a
    // copy with the same text would give a meaningless number.
    if (token.text != nullptr) out += "@" + std::to_string(token.text - line);
  }
  return out;
}

// The line is a std::string so that it can be copied into a writable buffer. An empty lineAfter
// stands for "same as line", which spares repeating the text for input that tokenizing leaves
// alone.
struct TokenCase {
  std::string line;
  const char* tokens;
  std::string lineAfter;  // empty: unchanged
};

TEST(Tokenizer, LinesGiveTheirTokens) {
  // A single letter has its upper-case character code as its kind and is raised in the line
  // itself, as is the text of a string; a longer name keeps its spelling. Names break after 12
  // characters: 14 letters give names at offsets 0 and 12, while 13 leave a lone M, kind 77. A
  // trailing blank before a comment is counted on the end token, kind 0.
  const TokenCase cases[] = {
      // letters, names, labels
      {"A=1", "65 61 1=1 0", ""},
      {"a", "65 0", "A"},
      {"speed = 2", "5@0 +1 61 +1 1=2 0", ""},
      {"CALL Loop", "107 +1 6@5 0", ""},
      {"label x1", "108 +1 6@6 0", ""},
      {"PLOT loop", "136 +1 5@5 0", ""},
      {"x y", "88 +1 89 0", "X Y"},
      {"2x", "1=2 88 0", "2X"},
      // the vocabulary is one name space, matched as whole words, case-insensitively
      {"sin SiN SINX", "10 +1 10 +1 5@8 0", ""},
      {"ATAN AT atx", "15 +1 155 +1 5@8 0", ""},
      {"rnd Time COUNT inc", "8 +1 3 +1 7 +1 9 0", ""},
      {"ABCDEFGHIJKLMN", "5@0 5@12 0", ""},
      {"ABCDEFGHIJKLM", "5@0 77 0", ""},
      // number literals and their invalid forms
      {"1.5 007 12.25", "1=1.5 +1 1=7 +1 1=12.25 0", ""},
      {"1.", "255 0", ""},
      {"1.E5", "255 5@2 0", ""},
      {"1E5 1e5", "1=100000 +1 1=100000 0", ""},
      {"1.5E-3", "1=0.00150000001 0", ""},
      {"1E+5", "255 43 1=5 0", ""},
      {"1E", "255 0", ""},
      {"1E-", "255 0", ""},
      {"2E16", "255 0", ""},
      {"1E15", "1=9.99999987e+14 0", ""},
      {".5", "255 1=5 0", ""},
      {"-2", "45 1=2 0", ""},
      // pi, degrees and the superscript two
      {"2\xE3", "1=6.28318548 0", ""},
      {"\xE3", "1=3.14159274 0", ""},
      {"45\xF8", "1=0.785398185 0", ""},
      {"\xF8", "255 0", ""},
      {"X\xF8", "88 255 0", ""},
      {"2 \xE3+1", "1=6.28318548 +1 43 1=1 0", ""},
      {"X\xFD", "88 33 1=2 0", ""},
      {"3\xFD", "1=3 33 1=2 0", ""},
      // strings
      {"\"abc\" 1", "4@1 +1 1=1 0", "\"ABC\" 1"},
      {"\"abc", "255 0", "\"ABC"},
      {"\"\"", "4@1 0", ""},
      // comments and blank lines
      {"PRINT 1 // note", "153 +1 1=1 +1 0", ""},
      {"   // note", "+3 0", ""},
      {"", "0", ""},
      {"    ", "+4 0", ""},
      {"1/2", "1=1 47 1=2 0", ""},
      // operators and relations
      {"$()*+-/[]:,^", "36 40 41 42 43 45 47 91 93 53 54 33 0", ""},
      {"a <= b", "65 +1 57 +1 66 0", "A <= B"},
      {"a < = b", "65 +1 60 +1 61 +1 66 0", "A < = B"},
      {"<>>=<=<=>", "58 59 57 57 62 0", ""},
      // special characters and invalid ones
      {"\x10\x11\x1E\x18\x1F\x19\xAE\xAF\xEF\xFB\xFE", "50 49 51 51 52 52 63 64 55 20 56 0", ""},
      {"!#%&'.;?@\\_`{|}~", "255 255 255 255 255 255 255 255 255 255 255 255 255 255 255 255 0", ""},
      {"\t\x01\x7F\x80\x81\xE2\xFF", "255 255 255 255 255 255 255 0", ""},
      {"  IF", "+2 100 0", ""},
  };
  for (const TokenCase& c : cases) {
    // Tokenizing writes into its buffer, so it gets a copy; the table entry stays as the original
    // to compare with. The copy must also outlive the tokens, whose text pointers lead into it.
    std::string line = c.line;
    std::optional<TokenLine> tokens = TokenizeLine(line.data());
    // ASSERT rather than EXPECT, since the lines below dereference the result.
    ASSERT_TRUE(tokens) << c.line;
    EXPECT_EQ(Describe(*tokens, line.data()), c.tokens) << c.line;
    EXPECT_EQ(line, c.lineAfter.empty() ? c.line : c.lineAfter) << c.line;
    // The finished list carries no spare room: its capacity is exactly its token count.
    EXPECT_EQ(tokens->capacity(), tokens->size()) << c.line;
  }
}

TEST(Tokenizer, BlankCountWrapsAtTwoHundredFiftySix) {
  // 300 blanks exceed what the count can hold, and 300 - 256 leaves the 44 expected below on the
  // first token.
  std::string line = std::string(300, ' ') + "A";
  std::optional<TokenLine> tokens = TokenizeLine(line.data());
  ASSERT_TRUE(tokens);
  EXPECT_EQ((*tokens)[0].blanks, 44);
}

// The codes as the language defines them, independent of the tables in the code.
TEST(Tokenizer, EveryKeywordAndFunctionHasItsCode) {
  // Words and codes alternate, so the tokenizer itself splits the list into pairs: a keyword
  // token, then a number token with the code expected for it.
  const char* vocabulary =
      "IF 100 AND 101 OR 102 ELSE 103 LET 104 FOR 105 STEP 106 CALL 107 LABEL 108 END 109 WHILE 110 "
      "SHIFT 120 ROTATE 121 POSITION 122 DIRECTION 123 POLAR 124 ALIGN 125 POST 126 DRAW 130 TO 131 "
      "RADIAL 132 QUALITY 134 DISTANCE 135 PLOT 136 COMPASS 137 DISPLACE 138 POLYGON 140 PIXEL 142 "
      "DISK 144 CYLINDER 145 SPHERE 146 SIZE 147 CONVERT 148 ZBUFFER 149 COLOR 150 LUSTER 151 "
      "TEXT 152 PRINT 153 MARK 154 AT 155 FLOAT 156 SET 157 RANDOMIZE 158 CHAR 159 COMPILE 160 "
      "NORMAL 161 WIRE 162 DIAGNOSE 163 GAPFILL 164 FAST 166 SCREEN 167 MODE 168 LIGHT 170 "
      "INTENSITY 171 AMBIENCE 172 SPECULAR 173 CAMERA 180 FOCUS 181 ASPECT 182 LOAD 190 OVERLAY 191 "
      "FRAME 192 SAVE 193 DELTA 194 DELETE 195 MOUSE 196 CHANGE 197 FILTER 198 MOVE 199 "
      "LOADCHART 200 SAVECHART 201 COLORCHART 202 CHART 203 READ 205 WRITE 206 "
      "SIN 10 COS 11 TAN 12 ASIN 13 ACOS 14 ATAN 15 HSIN 16 HCOS 17 HTAN 18 SQRT 20 LOGE 21 LOG 22 "
      "ABS 23 INT 24 GROUP 25 SHADE 26 FRAC 27 MOD 28";
  std::string list = vocabulary;
  std::optional<TokenLine> tokens = TokenizeLine(list.data());
  ASSERT_TRUE(tokens);
  int words = 0;
  // The step of two walks the pairs, and i + 1 < size stops before the lone end token. A word the
  // tokenizer does not know would come out as a name or letter and fail the comparison.
  for (std::size_t i = 0; i + 1 < tokens->size(); i += 2) {
    EXPECT_EQ((*tokens)[i].kind, static_cast<int>((*tokens)[i + 1].value)) << "word " << i / 2;
    ++words;
  }
  // Ties the list to the tables: a keyword added there without an entry here makes the counts
  // differ.
  EXPECT_EQ(words, kStatementKeywordCount + kFunctionNameCount);
  std::string lower = "loadchart Write sqrt";
  tokens = TokenizeLine(lower.data());
  ASSERT_TRUE(tokens);
  EXPECT_EQ(Describe(*tokens, lower.data()), "200 +1 206 +1 20 0");
}

TEST(Keywords, MatchWholeWordsIgnoringCaseOfTheWord) {
  EXPECT_TRUE(MatchKeyword("sin", "SIN"));
  EXPECT_TRUE(MatchKeyword("Sin(x)", "SIN"));
  EXPECT_FALSE(MatchKeyword("SINX", "SIN"));
  EXPECT_FALSE(MatchKeyword("SI", "SIN"));
  // A digit continues a word just as a letter does, whereas the parenthesis in "Sin(x)" ends it.
  EXPECT_FALSE(MatchKeyword("SIN2", "SIN"));
  EXPECT_EQ(FindStatementKeyword("while x"), 110);
  // 0 means not found. Statement keywords and function names are searched separately, so a
  // function name is no statement keyword.
  EXPECT_EQ(FindStatementKeyword("sin"), 0);
  EXPECT_EQ(FindFunctionName("loge"), 21);
  EXPECT_EQ(FindFunctionName("LOGX"), 0);
}

}  // namespace
}  // namespace quendix
