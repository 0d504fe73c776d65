// The compiled expressions of a section: each expression of its token lines as a flat program
// that gives what the reduction of its slots gives, without reducing the slots again.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// One step of a program. The steps are the reduction's own operations in the order it performs
// them: first what the collection of the slots does (RND draws, global lookups), then the
// operations of each reduction cycle, with a stop where the reduction would test for an error
// before its next cycle.
enum class ProgramOp : std::uint8_t {
  kRandom,               // the next RND value
  kGlobal,               // the value of the name use `b`
  kTime,                 // the scope's TIME, INC, COUNT
  kInc,
  kCount,
  kStopIfFailed,         // with an error counted, the result is operand a and the program ends
  kInvalidUnlessFailed,  // "Invalid expression" unless an error is already counted
  kFinish,               // the result is operand a; a form for each kind of a (OperandKind)
  kNegate = kFinish + 4,
  kSquare,               // a ^ 2, which no base can fail: placed as the product a * a, which it equals
  kPower,
  kFunction,             // function `detail` of a; a domain error gives b (see also kFunctionOf)
  kElement,              // element [a] of letter `detail`'s array
  kElementPair,          // element [a][b]
  // The four operations come in a form for each kind of their two operands (OperandKind), each
  // form once more for a value no later step reads from the temporaries (kUnstoredForm), and once
  // more for the value that is the program's result (kFinishingForm).
  kAdd,
  kSubtract = kAdd + 48,
  kMultiply = kSubtract + 48,
  kDivide = kMultiply + 48,
  // A function of a whose domain error gives 0 (the value of the function's slot), one code for
  // each function code from 10 on.
  kFunctionOf = kDivide + 48,
  // Fused steps, for products of two letters (or a letter's square) that only an addition reads;
  // since neither operation can fail, the products are computed where the sum is, with the same
  // bits. Each comes stored, unstored and finishing (FusedVariant).
  kSumOfProducts = kFunctionOf + (kTokenLastFunction - kTokenFirstFunction) + 1,  // a0*a1 + b0*b1
  kAddProduct = kSumOfProducts + 3,  // a + b0*b1, a form for each kind of a (OperandKind)
  kLastCode = kAddProduct + 11,
};

// An operand names a temporary the program computed, a letter variable of the scope or a
// constant of the program: its kind in the top two bits, its place in the low fourteen. The
// temporary that the step just before wrote is of its own kind, kPrevious: the runner still holds
// it in a register, so a chain of steps does not wait for each value to pass through memory.
enum class OperandKind : std::uint8_t { kTemporary, kLetter, kConstant, kPrevious };

constexpr std::uint16_t MakeOperand(OperandKind kind, int place) {
  return static_cast<std::uint16_t>((static_cast<int>(kind) << 14) | place);
}
constexpr OperandKind KindOf(std::uint16_t operand) { return static_cast<OperandKind>(operand >> 14); }
constexpr int PlaceOf(std::uint16_t operand) { return operand & 0x3FFF; }

// The code of a binary operation's form for the kinds of its operands.
constexpr int BinaryForm(ProgramOp op, OperandKind a, OperandKind b) {
  return static_cast<int>(op) + 4 * static_cast<int>(a) + static_cast<int>(b);
}
// Added to a binary form: the value goes to the next step alone (in a register), not into its
// temporary, which no later step reads.
constexpr int kUnstoredForm = 16;
// Added to a binary form: the value is the result and the program ends (the finish after it,
// which reads it as the value of the step before, is not reached).
constexpr int kFinishingForm = 32;

// The letters of a product in a fused step's operand field, a byte each, so that the runner
// loads each with one instruction.
inline std::uint16_t LetterPair(int first, int second) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
  std::uint16_t field = 0;
  std::memcpy(&field, bytes, sizeof field);
  return field;
}
inline int LetterOf(const std::uint16_t& field, int k) { return reinterpret_cast<const std::uint8_t*>(&field)[k]; }

// The code of a fused step's variant: 0 stored, 1 unstored, 2 finishing, as for a binary form.
constexpr int FusedVariant(ProgramOp op, OperandKind a, int variant) {
  return op == ProgramOp::kSumOfProducts ? static_cast<int>(op) + variant
                                         : static_cast<int>(op) + 4 * variant + static_cast<int>(a);
}

// The code of the finish that reads an operand of this kind.
constexpr int FinishForm(OperandKind kind) { return static_cast<int>(ProgramOp::kFinish) + static_cast<int>(kind); }

struct ProgramStep {
  std::uint8_t code = static_cast<std::uint8_t>(ProgramOp::kFinish);  // the op, or the form of a binary op
  std::uint8_t detail = 0;   // function code or letter number
  std::uint16_t target = 0;  // the temporary the step writes
  std::uint16_t a = 0;       // operands; a binary form keeps only their places, its code names their kinds
  std::uint16_t b = 0;       // for kGlobal, the name use
};

// The temporaries one program may use: one in the collection and one by the reduction of each slot.
constexpr int kProgramTemporaries = 2 * kSlotLimit;

// How Evaluate starts a program: a lone letter or constant is its value (operand `atStart`)
// whatever the scope counts; other programs run on the runner for steps that call nothing or on
// the one for every step.
enum class ProgramEntry : std::uint8_t { kLetter, kConstant, kSimple, kCalling };

// 32 bytes on a host of 64-bit pointers, so that a program is found by a shift.
struct CompiledExpression {
  const ProgramStep* steps = nullptr;  // the first step; the last one ends the program
  const float* constants = nullptr;
  const TokenLine* tokens = nullptr;   // the line and index it was compiled for
  std::int16_t first = 0;
  std::int16_t end = 0;                // the index of the token that ended the expression
  // The test for an error counted before the expression, when it comes before every step: with
  // one, the result is operand `atStart` (a letter or a constant) and no step runs. For a lone
  // letter or constant, the place of its value.
  std::uint16_t atStart = 0;
  ProgramEntry entry = ProgramEntry::kCalling;  // kSimple: only arithmetic, stops, TIME, INC, COUNT
  bool stopsAtStart = false;
};
static_assert(sizeof(void*) != 8 || sizeof(CompiledExpression) == 32);

// A name token of the section and the global it was found as in this run: resolved at its first
// successful lookup, kept while the scope evaluates on that table (globals are only ever added,
// so the first match of a name stays where it was found).
struct NameUse {
  const TokenLine* tokens = nullptr;    // its line
  std::int16_t token = 0;               // its index in its line
  const GlobalTable* table = nullptr;   // none until a lookup found it
  std::int16_t index = -1;
};

struct CompiledSection {
  std::vector<CompiledExpression> programs;  // numbered from 1 in the tokens where they start
  std::vector<ProgramStep> steps;
  std::vector<float> constants;
  std::vector<NameUse> names;
  // Evaluations of this section that found no compiled form and reduced the slots instead; they
  // join the script state's count when the section ends.
  std::atomic<std::uint32_t> reductions{0};

  CompiledSection() = default;
  CompiledSection(const CompiledSection&) = delete;
  CompiledSection& operator=(const CompiledSection&) = delete;
  ~CompiledSection();
};

// Compiles every expression of the lines that starts a statement's operand (the first token, and
// every token after one that cannot continue an expression or after a `[`), and numbers each in
// the `program` of its first token. The lines must stay as they are while the section is used.
// None when the script state's settings ask for the reduction alone or memory runs out: then
// every expression is reduced, with the same results. `alsoAt` names a token index where each
// line has an operand whatever comes before it (a glyph script's shape after its character).
std::unique_ptr<CompiledSection> CompileSection(std::span<TokenLine> lines, int alsoAt = -1);

// The compiled form of the section for the expression at token `first` of `tokens`, or none
// (counted in section.reductions): a line the section did not compile, or an index where it
// compiled nothing.
inline const CompiledExpression* FindCompiledExpression(CompiledSection& section, const TokenLine& tokens, int first) {
  const std::size_t number = static_cast<std::size_t>(first) < tokens.size() ? tokens[static_cast<std::size_t>(first)].program : 0;
  if (number - 1 < section.programs.size()) {  // number 0 wraps round: none
    const CompiledExpression& program = section.programs[number - 1];
    if (program.tokens == &tokens && program.first == first) return &program;
  }
  section.reductions.fetch_add(1, std::memory_order_relaxed);
  return nullptr;
}

// The value of the expression at token `first` when the section compiled it to a constant (also
// one behind the stop for an error counted before it), with the index of the token that ended it:
// what evaluating it gives whenever the scope counts no error. False for any other expression
// (not counted as a reduction: the caller evaluates it as usual).
inline bool ConstantExpressionAt(const CompiledSection& section, const TokenLine& tokens, int first, float& value,
                                 int& end) {
  const std::size_t number = static_cast<std::size_t>(first) < tokens.size() ? tokens[static_cast<std::size_t>(first)].program : 0;
  if (number - 1 >= section.programs.size()) return false;
  const CompiledExpression& program = section.programs[number - 1];
  if (program.tokens != &tokens || program.first != first) return false;
  if (program.entry == ProgramEntry::kConstant) {
    value = program.constants[program.atStart];
  } else if (program.entry == ProgramEntry::kSimple && program.steps[0].code == FinishForm(OperandKind::kConstant)) {
    value = program.constants[program.steps[0].a];
  } else {
    return false;
  }
  end = program.end;
  return true;
}

// Runs a program of the section on the scope: scope.result, the error counters and messages, the
// RND draws and the upper-cased names are those of EvaluateByReduction. Returns the end index.
// (Evaluate, beside it, runs the program it finds for a line and index.)
int RunCompiledExpression(CompiledSection& section, const CompiledExpression& program, const TokenLine& tokens,
                          VariableScope& scope);

}  // namespace quendix
