// The token record of a script line and the codes of its kinds.
#pragma once

#include <cstdint>
#include <vector>

namespace quendix {

// Kind codes, by range: 0 the end of the line; operands 1..9 (number, TIME, string, name, label
// name, COUNT, RND, INC); functions 10..31 (the function names use 10..28); operators 33..47 (the
// power 33, the others their own character); the punctuation kinds 49..64; letters their upper-
// case code 65..90; the brackets 91 and 93; keywords 100..254 (the keywords use 100..206); 255
// the invalid token.
enum TokenKind : std::uint8_t {
  kTokenEnd = 0,
  kTokenNumber = 1,
  kTokenTime = 3,
  kTokenString = 4,
  kTokenName = 5,
  kTokenLabelName = 6,
  kTokenCount = 7,
  kTokenRnd = 8,
  kTokenInc = 9,
  kTokenFirstFunction = 10,
  kTokenLastFunction = 31,
  kTokenPower = 33,  // ^, also the first token of the superscript two
  kTokenFirstOperator = kTokenPower,
  kTokenDollar = 36,
  kTokenOpenParen = 40,
  kTokenCloseParen = 41,
  kTokenTimes = 42,
  kTokenPlus = 43,
  kTokenMinus = 45,
  kTokenDivide = 47,
  kTokenLastOperator = kTokenDivide,
  kTokenArrowLeft = 49,   // character 17
  kTokenArrowRight = 50,  // character 16
  kTokenArrowUp = 51,     // characters 30 and 24
  kTokenArrowDown = 52,   // characters 31 and 25
  kTokenColon = 53,
  kTokenComma = 54,
  kTokenNextGroup = 55,   // character 239
  kTokenNextShape = 56,   // character 254
  kTokenLessEqual = 57,
  kTokenNotEqual = 58,
  kTokenGreaterEqual = 59,
  kTokenLess = 60,
  kTokenEqual = 61,
  kTokenGreater = 62,
  kTokenEllipseInside = 63,   // character 174
  kTokenEllipseOutside = 64,  // character 175
  kTokenLetterA = 65,
  kTokenLetterZ = 90,
  kTokenOpenBracket = 91,
  kTokenCloseBracket = 93,
  kTokenFirstKeyword = 100,
  kTokenInvalid = 255,
};

// One token. `blanks` counts the blanks before it (wrapping at 256); the block resolver
// reuses it on the second and third tokens of some lines for line indices (bodyEnd).
// `value` is set for numbers, `text` (a pointer into the line) for strings and names.
// `program` is set when a run compiles the line's expressions (CompileSection): the number,
// from 1, of the compiled form of the expression that starts here; 0 for none.
struct Token {
  std::uint8_t kind = kTokenEnd;
  std::uint8_t blanks = 0;
  std::uint16_t program = 0;
  float value = 0.0f;
  char* text = nullptr;
};

// The tokens of one line, the last of kind kTokenEnd. The line text must outlive it.
using TokenLine = std::vector<Token>;

// Token access for every reader of a line: an index before the start or past the last token
// reads as the end token, so a line that never passed the syntax check (a file edited outside
// the environment, a batch run) cannot make an executor read beyond its tokens. Executors take
// tokens only through these helpers, never with tokens[i].

// The token at index i; out of range, a token of kind end that has no text.
inline const Token& TokenAt(const TokenLine& tokens, int i) {
  static constexpr Token kEndOfLine{};
  return i >= 0 && i < static_cast<int>(tokens.size()) ? tokens[i] : kEndOfLine;
}
// The kind at index i; out of range it is the end token.
inline int KindAt(const TokenLine& tokens, int i) { return TokenAt(tokens, i).kind; }
// The value of a number token at index i; 0 for every other token.
inline float ValueAt(const TokenLine& tokens, int i) {
  const Token& token = TokenAt(tokens, i);
  return token.kind == kTokenNumber ? token.value : 0.0f;
}
// The text of a string literal, name or label name at index i; nullptr for every other token.
inline char* TextAt(const TokenLine& tokens, int i) {
  const Token& token = TokenAt(tokens, i);
  bool hasText = token.kind == kTokenString || token.kind == kTokenName || token.kind == kTokenLabelName;
  return hasText ? token.text : nullptr;
}

constexpr bool IsLetterToken(int kind) { return kind >= kTokenLetterA && kind <= kTokenLetterZ; }
constexpr bool IsFunctionToken(int kind) { return kind >= kTokenFirstFunction && kind <= kTokenLastFunction; }
// The operators of an expression: ^, $, (, ), *, +, -, / and the unused codes between them.
constexpr bool IsOperatorToken(int kind) { return kind >= kTokenFirstOperator && kind <= kTokenLastOperator; }
// Keyword codes run 100..206; 255 is the invalid token, no keyword.
constexpr bool IsKeywordToken(int kind) { return kind >= kTokenFirstKeyword && kind < kTokenInvalid; }

}  // namespace quendix
