// AssignVariable, DeclareArray and ReadPixel: the statements that change a section's variables.
#include "script/assignment.h"

#include <new>

#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "platform/machine.h"
#include "script/evaluator.h"
#include "script/keywords.h"
#include "script/script_messages.h"
#include "script/strings.h"

namespace quendix {
namespace {

constexpr int kFloatElementLimit = 16000;
constexpr int kCharElementLimit = 64000;

// Failed assignments return this index, which leaves the rest of the line unevaluated. The loop
// stops only at an end token.
int EndOfLine(const TokenLine& tokens, int index) {
  while (KindAt(tokens, index) != kTokenEnd) ++index;
  return index;
}

// The value after `=` at index: PIXEL x, y or an expression. Returns the index after it.
int AssignedValue(const TokenLine& tokens, VariableScope& scope, int equals) {
  // Both branches leave the value in scope.result for the caller to store. PIXEL is recognised
  // only directly after the `=`, and its x starts one token later.
  if (KindAt(tokens, equals + 1) == kKeywordPixel) return ReadPixel(tokens, scope, equals + 2);
  return Evaluate(tokens, scope, equals + 1);
}

int AssignString(const TokenLine& tokens, VariableScope& scope, int letter, int index) {
  if (scope.arrayKind[letter] != kArrayChar) {
    RecordStringError(scope, kMessageNoString);
    return EndOfLine(tokens, index);
  }
  std::vector<std::uint8_t>& chars = scope.arrayData[letter].chars;
  // One element fewer than the array holds: CHAR X[10] passes 9. The list starts at index + 3,
  // past the letter, `$` and `=`.
  int maxLength = static_cast<int>(chars.size()) - 1;
  return BuildString(tokens, scope, reinterpret_cast<char*>(chars.data()), maxLength, index + 3);
}

// X[i] or X[i][j] at index: the element position into scope.scratch, or false after an error.
// `after` receives the index of the token after the last `]`.
bool ElementPosition(const TokenLine& tokens, VariableScope& scope, int letter, int index, int& after) {
  const ArrayDims& dims = scope.arrayDims[letter];
  // A first dimension of 0 marks a letter without an array; DeclareArray refuses a count of 0, so
  // no declared array has it.
  if (dims.first == 0) {
    RecordMathError(scope, kMessageNotDimensioned);
    return false;
  }
  int close = Evaluate(tokens, scope, index + 2);
  // The first index is taken out now because evaluating a second one overwrites scope.result.
  std::int16_t i = TruncateToInt16(scope.result);
  // As an unsigned number a negative index becomes a large one, -1 giving 65535, so the single
  // comparison with the count below also refuses it.
  std::uint16_t position = static_cast<std::uint16_t>(i);
  if (KindAt(tokens, close + 1) == kTokenOpenBracket) {
    close = Evaluate(tokens, scope, close + 2);
    std::int16_t j = TruncateToInt16(scope.result);
    // Rows lie one after the other: in X[3][4], element [2][1] is at 1 + 2 * 4 = 9.
    position = static_cast<std::uint16_t>(j + i * dims.second);
  }
  after = close + 1;
  // Positions above 32767 are stored as negative numbers, and AssignElement casts them back: 40000
  // is held as -25536 and read as 40000 again.
  scope.scratch = static_cast<std::int16_t>(position);
  if (position >= dims.count) {
    RecordMathError(scope, kMessageIndexRange);
    return false;
  }
  return true;
}

int AssignElement(const TokenLine& tokens, VariableScope& scope, int letter, int index) {
  int equals = 0;
  if (!ElementPosition(tokens, scope, letter, index, equals)) return EndOfLine(tokens, index);
  // The position is copied before the right side is evaluated, so nothing that evaluation does to
  // scope.scratch can change which element is written.
  std::uint16_t position = static_cast<std::uint16_t>(scope.scratch);
  int next = AssignedValue(tokens, scope, equals);
  ArrayData& data = scope.arrayData[letter];
  if (scope.arrayKind[letter] == kArrayFloat && position < data.floats.size()) {
    data.floats[position] = scope.result;
  } else if (scope.arrayKind[letter] == kArrayChar && position < data.chars.size()) {
    // Only the low 8 bits of the whole number are kept: 300 is stored as 44 and -1 as 255.
    data.chars[position] = static_cast<std::uint8_t>(TruncateToInt16(scope.result) & 0xFF);
  }
  return next;
}

void RaiseDeclarationError(SystemConfig& config, const char* message) {
  // The context and line already in the error record are passed back unchanged, so only the detail
  // text is new.
  RaiseError(config.errors, kErrorScript, config.errors.context, message, config.errors.line);
}

// The dimensions of X[n] or X[n][m] with `bracket` at the first `[`.
ArrayDims DeclaredDims(const TokenLine& tokens, VariableScope& scope, int bracket) {
  ArrayDims dims;
  int close = Evaluate(tokens, scope, bracket + 1);
  dims.first = static_cast<std::uint16_t>(TruncateToInt16(scope.result));
  // With a second dimension of 1, X[n] and X[n][m] share one count formula: n elements for the
  // first, n * m for the second.
  dims.second = 1;
  if (KindAt(tokens, close + 1) == kTokenOpenBracket) {
    Evaluate(tokens, scope, close + 2);
    dims.second = static_cast<std::uint16_t>(TruncateToInt16(scope.result));
  }
  dims.count = static_cast<std::uint16_t>(std::uint32_t{dims.first} * dims.second);
  return dims;
}

void AllocateArray(VariableScope& scope, int letter, std::uint8_t kind, ArrayDims dims) {
  try {
    // The elements are allocated in a local record first. If memory runs out, the scope has not
    // been touched and the letter stays undeclared.
    ArrayData data;
    if (kind == kArrayFloat) data.floats.assign(dims.count, 0.0f);
    if (kind == kArrayChar) data.chars.assign(dims.count, 0);
    scope.arrayData[letter] = std::move(data);
    scope.arrayKind[letter] = kind;
    scope.arrayDims[letter] = dims;
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorLanguageMemory);
  }
}

}  // namespace

int AssignVariable(const TokenLine& tokens, VariableScope& scope, int index) {
  if (!IsLetterToken(KindAt(tokens, index))) return EndOfLine(tokens, index);  // no letter (fails the syntax check)
  int letter = KindAt(tokens, index) - kTokenLetterA;
  int next = KindAt(tokens, index + 1);
  if (next == kTokenDollar) return AssignString(tokens, scope, letter, index);
  if (next == kTokenOpenBracket) return AssignElement(tokens, scope, letter, index);
  if (next != kTokenEqual) return EndOfLine(tokens, index);  // no assignment (fails the syntax check)
  int after = AssignedValue(tokens, scope, index + 1);
  // The letter changes only after the right side is evaluated, so X = X + 1 reads the old X.
  scope.letters[letter] = scope.result;
  return after;
}

int DeclareArray(const TokenLine& tokens, VariableScope& scope, SystemConfig& config, int index) {
  int letterKind = KindAt(tokens, index + 1);
  if (!IsLetterToken(letterKind) || KindAt(tokens, index + 2) != kTokenOpenBracket) {
    RaiseDeclarationError(config, kMessageArrayTwice);  // no array named (fails the syntax check)
    return 0;
  }
  int letter = letterKind - kTokenLetterA;
  // This test comes before the dimensions are evaluated, so a second declaration leaves the
  // existing array and its elements as they are.
  if (scope.arrayKind[letter] != kArrayNone) {
    RaiseDeclarationError(config, kMessageArrayTwice);
    return letter;
  }
  bool isFloat = KindAt(tokens, index) == kKeywordFloat;
  ArrayDims dims = DeclaredDims(tokens, scope, index + 2);
  int limit = isFloat ? kFloatElementLimit : kCharElementLimit;
  // The count is checked before anything is allocated.
  if (dims.count < 1 || dims.count > limit) {
    RaiseDeclarationError(config, isFloat ? kMessageFloatCount : kMessageCharCount);
    return letter;
  }
  AllocateArray(scope, letter, isFloat ? kArrayFloat : kArrayChar, dims);
  return letter;
}

int ReadPixel(const TokenLine& tokens, VariableScope& scope, int index) {
  int comma = Evaluate(tokens, scope, index);
  // x is saved before y is evaluated, because both arrive in scope.result.
  std::int16_t x = TruncateToInt16(scope.result);
  int after = Evaluate(tokens, scope, comma + 1);
  std::int16_t y = TruncateToInt16(scope.result);
  // The range test must come before the read, since the picture is a bare pointer without a
  // length. After an error the index past y is still returned.
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
    RecordMathError(scope, kMessagePixelPosition);
    return after;
  }
  // Rows are stored from the top while y counts from the bottom: in a 320 x 200 picture, pixel (5,
  // 0) is at 199 * 320 + 5 = 63685. Without a picture the colour is 0.
  scope.result = scope.picture != nullptr ? scope.picture[(kScreenHeight - 1 - y) * kScreenWidth + x] : 0;
  return after;
}

}  // namespace quendix
