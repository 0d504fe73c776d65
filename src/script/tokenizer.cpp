// The tokenizer: one pass over a line, building each token at the end of the array.
#include "script/tokenizer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/error_channel.h"
#include "script/keywords.h"

namespace quendix {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = 0.017453292519943295;
constexpr int kMaxWordLength = 12;

// Code page 437 characters that stand for numbers or functions.
constexpr unsigned char kCharPi = 227;
constexpr unsigned char kCharDegree = 248;
constexpr unsigned char kCharRoot = 251;     // SQRT
constexpr unsigned char kCharSquared = 253;  // ^ 2
constexpr double kLargestLiteral = 1e15;

struct TokenizerState {
  char* at;                // the next character to look at
  TokenLine& tokens;
  Token current;           // the token being built; its blanks are counted before it
  std::vector<int>* offsets = nullptr;  // where each token begins, when asked
  int start = 0;           // the offset of the token being built
  void Finish(std::uint8_t kind) {
    current.kind = kind;
    tokens.push_back(current);
    current = Token{};
    if (offsets) offsets->push_back(start);
  }
  Token* Previous() { return tokens.empty() ? nullptr : &tokens.back(); }
};

unsigned char Byte(const char* at) { return static_cast<unsigned char>(*at); }

// ASCII punctuation: the printable characters after the blank that are neither letters nor digits.
bool IsPunctuation(unsigned char c) { return c > ' ' && c <= '~' && !IsAsciiLetter(c) && !IsAsciiDigit(c); }

const char* SkipDigits(const char* at) {
  while (IsAsciiDigit(Byte(at))) ++at;
  return at;
}

// digits [. digits] [E [-] digits]; a point or an E must be followed by at least one digit.
void ReadNumber(TokenizerState& state) {
  const char* start = state.at;
  const char* end = SkipDigits(start);
  bool valid = true;
  if (*end == '.') {
    const char* fraction = end + 1;
    end = SkipDigits(fraction);
    valid = end > fraction;
  }
  if (valid && (*end == 'E' || *end == 'e')) {
    const char* exponent = end + 1;
    if (*exponent == '-') ++exponent;
    end = SkipDigits(exponent);
    valid = end > exponent;
  }
  state.at = const_cast<char*>(end);
  double value = std::strtod(std::string(start, end).c_str(), nullptr);
  if (!valid || value > kLargestLiteral) {
    state.Finish(kTokenInvalid);
    return;
  }
  state.current.value = static_cast<float>(value);
  state.Finish(kTokenNumber);
}

int ClassifyWord(const char* word) {
  if (int code = FindStatementKeyword(word)) return code;
  if (int code = FindFunctionName(word)) return code;
  if (MatchKeyword(word, "RND")) return kTokenRnd;
  if (MatchKeyword(word, "TIME")) return kTokenTime;
  if (MatchKeyword(word, "COUNT")) return kTokenCount;
  if (MatchKeyword(word, "INC")) return kTokenInc;
  return kTokenName;
}

// A word of at most 12 letters and digits; a longer run goes on as a new token.
void ReadWord(TokenizerState& state) {
  char* word = state.at;
  int length = 0;
  while (length < kMaxWordLength && IsWordCharacter(Byte(state.at))) ++state.at, ++length;
  int kind = ClassifyWord(word);
  if (kind == kTokenName) {
    const Token* previous = state.Previous();
    if (previous != nullptr && (previous->kind == kKeywordCall || previous->kind == kKeywordLabel)) {
      kind = kTokenLabelName;
    }
    state.current.text = word;
  }
  state.Finish(static_cast<std::uint8_t>(kind));
}

// A double quote opens a literal; its contents are upper-cased up to the closing quote.
// Returns false when the line ends first.
bool ReadString(TokenizerState& state) {
  char* text = ++state.at;
  while (*state.at != '"') {
    if (*state.at == '\0') {
      state.Finish(kTokenInvalid);
      return false;
    }
    *state.at = UpperAscii(*state.at);
    ++state.at;
  }
  ++state.at;
  state.current.text = text;
  state.Finish(kTokenString);
  return true;
}

// Two-character relational operators, else the character's own code.
void ReadRelation(TokenizerState& state) {
  char first = *state.at++;
  char second = *state.at;
  int kind = static_cast<unsigned char>(first);
  if (first == '<' && second == '=') kind = kTokenLessEqual;
  if (first == '<' && second == '>') kind = kTokenNotEqual;
  if (first == '>' && second == '=') kind = kTokenGreaterEqual;
  if (kind != static_cast<unsigned char>(first)) ++state.at;
  state.Finish(static_cast<std::uint8_t>(kind));
}

// Returns false when a comment or an unterminated string ends the line.
bool ReadPunctuation(TokenizerState& state) {
  char c = *state.at;
  switch (c) {
    case '"':
      return ReadString(state);
    case '^':
      ++state.at;
      state.Finish(kTokenPower);
      return true;
    case '/':
      if (state.at[1] == '/') return false;
      [[fallthrough]];
    case '(': case ')': case '*': case '+': case '-': case '[': case ']': case '$':
      ++state.at;
      state.Finish(static_cast<std::uint8_t>(c));
      return true;
    case '<': case '=': case '>':
      ReadRelation(state);
      return true;
    case ':':
      ++state.at;
      state.Finish(kTokenColon);
      return true;
    case ',':
      ++state.at;
      state.Finish(kTokenComma);
      return true;
    default:
      ++state.at;
      state.Finish(kTokenInvalid);
      return true;
  }
}

// pi and the degree sign fold into a number just before them.
void ReadFactor(TokenizerState& state, double factor, bool standsAlone) {
  ++state.at;
  Token* previous = state.Previous();
  if (previous != nullptr && previous->kind == kTokenNumber) {
    previous->value = static_cast<float>(previous->value * factor);
  } else if (standsAlone) {
    state.current.value = static_cast<float>(factor);
    state.Finish(kTokenNumber);
  } else {
    state.Finish(kTokenInvalid);
  }
}

std::uint8_t SpecialCharacterKind(unsigned char c) {
  switch (c) {
    case 16: return kTokenArrowRight;
    case 17: return kTokenArrowLeft;
    case 24: case 30: return kTokenArrowUp;
    case 25: case 31: return kTokenArrowDown;
    case 174: return kTokenEllipseInside;
    case 175: return kTokenEllipseOutside;
    case 239: return kTokenNextGroup;
    case kCharRoot: return kFunctionSqrt;
    case 254: return kTokenNextShape;
    default: return kTokenInvalid;
  }
}

// Control characters and the upper half of the character set.
void ReadSpecial(TokenizerState& state) {
  unsigned char c = Byte(state.at);
  if (c == kCharPi) return ReadFactor(state, kPi, true);
  if (c == kCharDegree) return ReadFactor(state, kDegree, false);
  ++state.at;
  if (c == kCharSquared) {
    state.Finish(kTokenPower);
    state.current.value = 2.0f;
    state.Finish(kTokenNumber);
    return;
  }
  state.Finish(SpecialCharacterKind(c));
}

void TokenizeInto(char* line, TokenLine& tokens, std::vector<int>* offsets) {
  TokenizerState state{line, tokens, Token{}, offsets};
  while (true) {
    while (*state.at == ' ') ++state.current.blanks, ++state.at;
    state.start = static_cast<int>(state.at - line);
    unsigned char c = Byte(state.at);
    if (c == '\0') break;
    if (IsAsciiDigit(c)) {
      ReadNumber(state);
    } else if (IsAsciiLetter(c) && IsWordCharacter(Byte(state.at + 1))) {
      ReadWord(state);
    } else if (IsAsciiLetter(c)) {
      *state.at = UpperAscii(*state.at);
      ++state.at;
      state.Finish(static_cast<std::uint8_t>(UpperAscii(static_cast<char>(c))));
    } else if (IsPunctuation(c)) {
      if (!ReadPunctuation(state)) break;
    } else {
      ReadSpecial(state);
    }
  }
  state.Finish(kTokenEnd);
}

}  // namespace

std::optional<TokenLine> TokenizeLine(char* line, std::vector<int>* offsets) {
  try {
    TokenLine tokens;
    tokens.reserve(2 * std::strlen(line) + 1);
    if (offsets) offsets->clear();
    TokenizeInto(line, tokens, offsets);
    tokens.shrink_to_fit();
    return tokens;
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorLanguageMemory);
    return std::nullopt;
  }
}

}  // namespace quendix
