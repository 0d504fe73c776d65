// Evaluate and RunCompiledExpression: the steps of a compiled expression over the scope's values,
// or the reduction of the slots where the section has no compiled form.
#include "script/compiled_section.h"

#include "script/evaluator.h"
#include "script/functions.h"
#include "script/random_generator.h"
#include "script/script_messages.h"

namespace quendix {
namespace {

// A name's value as LookUpGlobal delivers it (into scope.result as well); the first lookup that
// finds the name upper-cases it in the line and keeps where it was found.
float GlobalValue(NameUse& use, const TokenLine& tokens, VariableScope& scope) {
  if (use.table != nullptr && use.table == scope.globals) {
    scope.result = use.table->values[static_cast<std::size_t>(use.index)];
    return scope.result;
  }
  LookUpGlobal(tokens, scope, use.token);
  const char* name = TextAt(tokens, use.token);
  if (scope.globals != nullptr && name != nullptr) {
    const int found = FindGlobal(*scope.globals, name);
    if (found >= 0) {
      use.table = scope.globals;
      use.index = static_cast<std::int16_t>(found);
    }
  }
  return scope.result;
}

// The nine forms of a binary operation: a and b each a temporary (t), a letter (v) or a constant
// (c) of the program.
#define QUENDIX_BINARY_FORM(op, kindA, storeA, kindB, storeB, expression)            \
  case BinaryForm(op, OperandKind::kindA, OperandKind::kindB): {                      \
    const float x = storeA[step->a], y = storeB[step->b];                             \
    t[step->target] = expression;                                                     \
    break;                                                                            \
  }
#define QUENDIX_BINARY_FORMS(op, expression)                                          \
  QUENDIX_BINARY_FORM(op, kTemporary, t, kTemporary, t, expression)                   \
  QUENDIX_BINARY_FORM(op, kTemporary, t, kLetter, v, expression)                      \
  QUENDIX_BINARY_FORM(op, kTemporary, t, kConstant, c, expression)                    \
  QUENDIX_BINARY_FORM(op, kLetter, v, kTemporary, t, expression)                      \
  QUENDIX_BINARY_FORM(op, kLetter, v, kLetter, v, expression)                         \
  QUENDIX_BINARY_FORM(op, kLetter, v, kConstant, c, expression)                       \
  QUENDIX_BINARY_FORM(op, kConstant, c, kTemporary, t, expression)                    \
  QUENDIX_BINARY_FORM(op, kConstant, c, kLetter, v, expression)                       \
  QUENDIX_BINARY_FORM(op, kConstant, c, kConstant, c, expression)

constexpr int Code(ProgramOp op) { return static_cast<int>(op); }

// The function of code k; its domain error gives 0. A simple program has none.
#define QUENDIX_FUNCTION(k)                                                             \
  case Code(ProgramOp::kFunctionOf) + (k) - kTokenFirstFunction:                        \
    if constexpr (kSimple) {                                                            \
      __builtin_unreachable();                                                          \
    } else {                                                                            \
      t[step->target] = ApplyFunction(k, s.In(step->a), 0.0f, scope);                   \
    }                                                                                   \
    break;

}  // namespace

// The stores an operand reads from: the temporaries, the letters, the program's constants.
struct Stores {
  float* t;
  const float* v;
  const float* c;

  float In(std::uint16_t operand) const {
    switch (KindOf(operand)) {
      case OperandKind::kTemporary: return t[PlaceOf(operand)];
      case OperandKind::kLetter: return v[PlaceOf(operand)];
      default: return c[PlaceOf(operand)];
    }
  }
};

// The steps that call out: RND, globals, powers, functions and array elements.
[[gnu::noinline]] float CallingStep(const ProgramStep& step, const Stores& s, CompiledSection& section,
                                    const TokenLine& tokens, VariableScope& scope) {
  switch (static_cast<ProgramOp>(step.code)) {
    case ProgramOp::kRandom: return static_cast<float>(NextRandom()) / 32768.0f;
    case ProgramOp::kGlobal: return GlobalValue(section.names[step.b], tokens, scope);
    case ProgramOp::kPower: return Power(s.In(step.a), s.In(step.b), scope);
    case ProgramOp::kFunction: return ApplyFunction(step.detail, s.In(step.a), s.In(step.b), scope);
    case ProgramOp::kElement: return ArrayElementValue(scope, step.detail, s.In(step.a), 0.0f, false);
    default: return ArrayElementValue(scope, step.detail, s.In(step.a), s.In(step.b), true);
  }
}

// Steps are run in order; t are the temporaries, v the letters, c the program's constants. A
// simple program (kSimple) has only steps that call nothing, so its runner needs no frame.
template <bool kSimple>
int RunProgram(CompiledSection& section, const CompiledExpression& program, const TokenLine& tokens,
               VariableScope& scope) {
  float t[kProgramTemporaries];  // each written by its step before a later step reads it
  const Stores s{t, scope.letters.data(), program.constants};
  const float* const v = s.v;
  const float* const c = s.c;
  if (program.stopsAtStart && scope.mathErrors != 0) {  // before any step: a letter or constant
    const int place = PlaceOf(program.atStart);
    scope.result = KindOf(program.atStart) == OperandKind::kLetter ? v[place] : c[place];
    return program.end;
  }
  for (const ProgramStep* step = program.steps;; ++step) {
    switch (step->code) {
      QUENDIX_BINARY_FORMS(ProgramOp::kAdd, Sum(x, y))
      QUENDIX_BINARY_FORMS(ProgramOp::kSubtract, x - y)
      QUENDIX_BINARY_FORMS(ProgramOp::kMultiply, Product(x, y))
      QUENDIX_BINARY_FORMS(ProgramOp::kDivide, Quotient(x, y, scope))
      case Code(ProgramOp::kTime): t[step->target] = scope.time; break;
      case Code(ProgramOp::kInc): t[step->target] = scope.inc; break;
      case Code(ProgramOp::kCount): t[step->target] = static_cast<float>(scope.count); break;
      case Code(ProgramOp::kStopIfFailed):
        if (scope.mathErrors == 0) break;
        scope.result = s.In(step->a);
        return program.end;
      case Code(ProgramOp::kInvalidUnlessFailed):
        if (scope.mathErrors == 0) RecordMathError(scope, kMessageInvalidExpression);
        break;
      case Code(ProgramOp::kFinish): scope.result = s.In(step->a); return program.end;
      case Code(ProgramOp::kNegate): t[step->target] = -s.In(step->a); break;
      case Code(ProgramOp::kSquare): {
        const float x = s.In(step->a);
        t[step->target] = x * x;
        break;
      }
      QUENDIX_FUNCTION(kFunctionSin) QUENDIX_FUNCTION(kFunctionCos) QUENDIX_FUNCTION(kFunctionTan)
      QUENDIX_FUNCTION(kFunctionAsin) QUENDIX_FUNCTION(kFunctionAcos) QUENDIX_FUNCTION(kFunctionAtan)
      QUENDIX_FUNCTION(kFunctionHsin) QUENDIX_FUNCTION(kFunctionHcos) QUENDIX_FUNCTION(kFunctionHtan)
      QUENDIX_FUNCTION(kFunctionSqrt) QUENDIX_FUNCTION(kFunctionLoge) QUENDIX_FUNCTION(kFunctionLog)
      QUENDIX_FUNCTION(kFunctionAbs) QUENDIX_FUNCTION(kFunctionInt) QUENDIX_FUNCTION(kFunctionGroup)
      QUENDIX_FUNCTION(kFunctionShade) QUENDIX_FUNCTION(kFunctionFrac) QUENDIX_FUNCTION(kFunctionMod)
      default:
        if constexpr (kSimple) {
          __builtin_unreachable();  // a simple program has none of the other steps
        } else {
          t[step->target] = CallingStep(*step, s, section, tokens, scope);
        }
    }
  }
}

#undef QUENDIX_BINARY_FORM
#undef QUENDIX_FUNCTION
#undef QUENDIX_BINARY_FORMS

int RunCompiledExpression(CompiledSection& section, const CompiledExpression& program, const TokenLine& tokens,
                          VariableScope& scope) {
  if (program.simple) return RunProgram<true>(section, program, tokens, scope);
  return RunProgram<false>(section, program, tokens, scope);
}

int Evaluate(const TokenLine& tokens, VariableScope& scope, int first) {
  if (scope.compiled != nullptr) {
    if (const CompiledExpression* program = FindCompiledExpression(*scope.compiled, tokens, first)) {
      if (program->single) {  // a lone operand's value, whatever the scope counts
        const int place = PlaceOf(program->steps->a);
        scope.result = KindOf(program->steps->a) == OperandKind::kLetter ? scope.letters[place] : program->constants[place];
        return program->end;
      }
      return RunCompiledExpression(*scope.compiled, *program, tokens, scope);
    }
  }
  return EvaluateByReduction(tokens, scope, first);
}

}  // namespace quendix
