// The variables of one executing section: letters, arrays and strings, error counters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quendix {

struct GlobalTable;
struct CompiledSection;

enum ArrayKind : std::uint8_t {
  kArrayNone = 0,
  kArrayFloat = 2,
  kArrayChar = 3,
};

// Per letter: first dimension, second dimension (1 for one index), element count.
struct ArrayDims {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::uint16_t count = 0;
};

// The elements of one letter's array: floats for FLOAT, bytes for CHAR (strings).
struct ArrayData {
  std::vector<float> floats;
  std::vector<std::uint8_t> chars;
};

constexpr int kLetterCount = 26;

struct VariableScope {
  std::int16_t scratch = 0;  // array position, truth of the last condition, or matched count
  float result = 0.0f;       // the value of the last evaluated expression
  GlobalTable* globals = nullptr;
  std::int16_t mathErrors = 0;
  std::int16_t firstFault = 0;  // the syntax check: 1 + the index of the leftmost token refused, 0 for none
  std::int16_t stringErrors = 0;
  // Range errors of the maths library itself (code 18, "Mathematical error"). They are raised at
  // once unless the scope holds them: then the pass that owns it raises them in its own order.
  std::int16_t libraryErrors = 0;
  bool holdsLibraryErrors = false;
  const char* errorMessage = nullptr;  // a static text
  float time = 0.0f;
  float inc = 0.0f;
  std::int16_t count = 0;
  std::array<float, kLetterCount> letters{};
  std::array<std::uint8_t, kLetterCount> arrayKind{};
  std::array<ArrayDims, kLetterCount> arrayDims{};
  std::array<ArrayData, kLetterCount> arrayData{};
  // The compiled expressions of the running section, which Evaluate uses where it has one; none
  // evaluates every expression by the reduction of its slots.
  CompiledSection* compiled = nullptr;
  // The picture L = PIXEL x, y reads (64000 bytes, row 0 at the top): the one the running section
  // draws into or works on. A scope without one reads colour 0.
  const std::uint8_t* picture = nullptr;
};

// A fresh scope on the table (which may be none): everything zero, TIME, INC and COUNT copied.
// Raises ErrorCode 19 and returns none when memory runs out.
std::unique_ptr<VariableScope> CreateScope(GlobalTable* globals);

// Counts an evaluation error and keeps its message.
inline void RecordMathError(VariableScope& scope, const char* message) {
  ++scope.mathErrors;
  scope.errorMessage = message;
}
// A range error of the maths library (a result too large for it): counts it and, unless the
// scope holds such errors, raises ErrorCode 18. The failing call yields 0.
void RecordLibraryError(VariableScope& scope);
// Counts a string or data-file error and keeps its message.
inline void RecordStringError(VariableScope& scope, const char* message) {
  ++scope.stringErrors;
  scope.errorMessage = message;
}

}  // namespace quendix
