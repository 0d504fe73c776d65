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

constexpr int Code(ProgramOp op) { return static_cast<int>(op); }
constexpr int kCodeCount = Code(ProgramOp::kLastCode) + 1;

// The operand's value: a temporary in t, a letter in v, a constant in c, or the value of the step
// before. Plain values, so that the runner keeps them in registers.
inline float Read(std::uint16_t operand, const float* t, const float* v, const float* c, float previous) {
  switch (KindOf(operand)) {
    case OperandKind::kTemporary: return t[PlaceOf(operand)];
    case OperandKind::kLetter: return v[PlaceOf(operand)];
    case OperandKind::kConstant: return c[PlaceOf(operand)];
    default: return previous;
  }
}

// The stores an operand reads from: the temporaries, the letters, the program's constants, and
// the value the step before wrote.
struct Stores {
  float* t;
  const float* v;
  const float* c;
  float p;

  float In(std::uint16_t operand) const { return Read(operand, t, v, c, p); }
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

// The dispatch is threaded: every step ends by jumping straight to the code of the next one,
// through a table of label addresses (a GNU extension), instead of returning to one switch. That
// halves what a step costs beside its arithmetic.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"

// The code of each step, in the order of ProgramOp; a binary operation in the order of its forms
// (BinaryForm: the kinds of a, then of b, each temporary, letter, constant, previous), then the
// same forms unstored (suffix _n).
#define QUENDIX_FORMS_WITH(op, ka, n) &&op##_##ka##t##n, &&op##_##ka##v##n, &&op##_##ka##c##n, &&op##_##ka##p##n
#define QUENDIX_FORMS_OF(op)                                                                       \
  QUENDIX_FORMS_WITH(op, t, ), QUENDIX_FORMS_WITH(op, v, ), QUENDIX_FORMS_WITH(op, c, ),            \
      QUENDIX_FORMS_WITH(op, p, ), QUENDIX_FORMS_WITH(op, t, _n), QUENDIX_FORMS_WITH(op, v, _n),    \
      QUENDIX_FORMS_WITH(op, c, _n), QUENDIX_FORMS_WITH(op, p, _n), QUENDIX_FORMS_WITH(op, t, _f),  \
      QUENDIX_FORMS_WITH(op, v, _f), QUENDIX_FORMS_WITH(op, c, _f), QUENDIX_FORMS_WITH(op, p, _f)
#define QUENDIX_STEP_LABELS                                                                                       \
  &&calling, &&calling, &&time, &&inc, &&count, &&stopIfFailed, &&invalidUnlessFailed, &&finish_t, &&finish_v, \
      &&finish_c, &&finish_p, &&negate, &&none, &&calling, &&calling, &&calling, &&calling,                      \
      QUENDIX_FORMS_OF(add), QUENDIX_FORMS_OF(subtract), QUENDIX_FORMS_OF(multiply), QUENDIX_FORMS_OF(divide),  \
      &&function_10, &&function_11, &&function_12, &&function_13, &&function_14, &&function_15, &&function_16,   \
      &&function_17, &&function_18, &&none, &&function_20, &&function_21, &&function_22, &&function_23,           \
      &&function_24, &&function_25, &&function_26, &&function_27, &&function_28, &&none, &&none, &&none,        \
      &&sumOfProducts, &&sumOfProducts_n, &&sumOfProducts_f, &&addProduct_t, &&addProduct_v, &&addProduct_c,     \
      &&addProduct_p, &&addProduct_t_n, &&addProduct_v_n, &&addProduct_c_n, &&addProduct_p_n, &&addProduct_t_f, \
      &&addProduct_v_f, &&addProduct_c_f, &&addProduct_p_f

// Every step that writes a value keeps it in `previous` as well, for the step after.
#define QUENDIX_WRITE(value) \
  previous = (value);        \
  t[step->target] = previous
#define QUENDIX_NEXT_STEP \
  ++step;                 \
  goto* kLabels[step->code]

// The sixteen forms of a binary operation: a and b each a temporary (t), a letter (v), a constant
// (c) of the program or the value of the step before (p).
#define QUENDIX_READ_t(place) t[place]
#define QUENDIX_READ_v(place) v[place]
#define QUENDIX_READ_c(place) c[place]
#define QUENDIX_READ_p(place) previous
#define QUENDIX_FORM(op, ka, kb, expression)        \
  op##_##ka##kb : {                                 \
    const float x = QUENDIX_READ_##ka(step->a);     \
    const float y = QUENDIX_READ_##kb(step->b);     \
    QUENDIX_WRITE(expression);                      \
    QUENDIX_NEXT_STEP;                              \
  }                                                 \
  op##_##ka##kb##_n : {                             \
    const float x = QUENDIX_READ_##ka(step->a);     \
    const float y = QUENDIX_READ_##kb(step->b);     \
    previous = (expression);                        \
    QUENDIX_NEXT_STEP;                              \
  }                                                 \
  op##_##ka##kb##_f : {                             \
    const float x = QUENDIX_READ_##ka(step->a);     \
    const float y = QUENDIX_READ_##kb(step->b);     \
    scope.result = (expression);                    \
    return program.end;                             \
  }
#define QUENDIX_FORMS_FROM(op, ka, expression)                                                              \
  QUENDIX_FORM(op, ka, t, expression) QUENDIX_FORM(op, ka, v, expression) QUENDIX_FORM(op, ka, c, expression) \
  QUENDIX_FORM(op, ka, p, expression)
#define QUENDIX_FORMS(op, expression)                                                               \
  QUENDIX_FORMS_FROM(op, t, expression) QUENDIX_FORMS_FROM(op, v, expression)                       \
  QUENDIX_FORMS_FROM(op, c, expression) QUENDIX_FORMS_FROM(op, p, expression)

// The product of the two letters of a fused step's LetterPair.
#define QUENDIX_LETTER_PRODUCT(pair) Product(v[LetterOf(pair, 0)], v[LetterOf(pair, 1)])
// The three variants of a fused step: stored, unstored (_n) and finishing (_f).
#define QUENDIX_FUSED(label, expression) \
  label : {                              \
    QUENDIX_WRITE(expression);           \
    QUENDIX_NEXT_STEP;                   \
  }                                      \
  label##_n : {                          \
    previous = (expression);             \
    QUENDIX_NEXT_STEP;                   \
  }                                      \
  label##_f : {                          \
    scope.result = (expression);         \
    return program.end;                  \
  }
#define QUENDIX_ADD_PRODUCT(ka) \
  QUENDIX_FUSED(addProduct_##ka, Sum(QUENDIX_READ_##ka(step->a), QUENDIX_LETTER_PRODUCT(step->b)))

// The function of code k; its domain error gives 0. A simple program has none.
#define QUENDIX_FUNCTION(k)                                                       \
  function_##k : {                                                                \
    if constexpr (kSimple) {                                                      \
      __builtin_trap();                                                           \
    } else {                                                                      \
      QUENDIX_WRITE(ApplyFunction(k, Read(step->a, t, v, c, previous), 0.0f, scope)); \
    }                                                                             \
    QUENDIX_NEXT_STEP;                                                            \
  }

// Steps are run in order; t are the temporaries, v the letters, c the program's constants,
// `previous` the value of the step before. A simple program (kSimple) has only steps that call nothing, so its
// runner needs no frame; the codes it cannot hold lead to a trap.
template <bool kSimple>
[[gnu::optimize("no-crossjumping", "no-gcse")]] int RunProgram(CompiledSection& section, const CompiledExpression& program, const TokenLine& tokens,
               VariableScope& scope) {
  static void* const kLabels[kCodeCount] = {QUENDIX_STEP_LABELS};
  float t[kProgramTemporaries];  // each written by its step before a later step reads it
  const float* const v = scope.letters.data();
  const float* const c = program.constants;
  float previous = 0.0f;
  if (program.stopsAtStart && scope.mathErrors != 0) {  // before any step: a letter or constant
    const int place = PlaceOf(program.atStart);
    scope.result = KindOf(program.atStart) == OperandKind::kLetter ? v[place] : c[place];
    return program.end;
  }
  const ProgramStep* step = program.steps;
  goto* kLabels[step->code];

  QUENDIX_FORMS(add, Sum(x, y))
  QUENDIX_FORMS(subtract, x - y)
  QUENDIX_FORMS(multiply, Product(x, y))
  QUENDIX_FORMS(divide, Quotient(x, y, scope))
  QUENDIX_FUSED(sumOfProducts, Sum(QUENDIX_LETTER_PRODUCT(step->a), QUENDIX_LETTER_PRODUCT(step->b)))
  QUENDIX_ADD_PRODUCT(t) QUENDIX_ADD_PRODUCT(v) QUENDIX_ADD_PRODUCT(c) QUENDIX_ADD_PRODUCT(p)
time:
  QUENDIX_WRITE(scope.time);
  QUENDIX_NEXT_STEP;
inc:
  QUENDIX_WRITE(scope.inc);
  QUENDIX_NEXT_STEP;
count:
  QUENDIX_WRITE(static_cast<float>(scope.count));
  QUENDIX_NEXT_STEP;
stopIfFailed:
  if (scope.mathErrors == 0) {
    QUENDIX_NEXT_STEP;
  }
  scope.result = Read(step->a, t, v, c, previous);
  return program.end;
invalidUnlessFailed:
  if (scope.mathErrors == 0) RecordMathError(scope, kMessageInvalidExpression);
  QUENDIX_NEXT_STEP;
finish_t:
  scope.result = t[step->a];
  return program.end;
finish_v:
  scope.result = v[step->a];
  return program.end;
finish_c:
  scope.result = c[step->a];
  return program.end;
finish_p:
  scope.result = previous;
  return program.end;
negate:
  QUENDIX_WRITE(-Read(step->a, t, v, c, previous));
  QUENDIX_NEXT_STEP;
  QUENDIX_FUNCTION(10) QUENDIX_FUNCTION(11) QUENDIX_FUNCTION(12) QUENDIX_FUNCTION(13) QUENDIX_FUNCTION(14)
  QUENDIX_FUNCTION(15) QUENDIX_FUNCTION(16) QUENDIX_FUNCTION(17) QUENDIX_FUNCTION(18) QUENDIX_FUNCTION(20)
  QUENDIX_FUNCTION(21) QUENDIX_FUNCTION(22) QUENDIX_FUNCTION(23) QUENDIX_FUNCTION(24) QUENDIX_FUNCTION(25)
  QUENDIX_FUNCTION(26) QUENDIX_FUNCTION(27) QUENDIX_FUNCTION(28)
calling:
  if constexpr (kSimple) {
    __builtin_trap();  // a simple program has none of these steps
  } else {
    QUENDIX_WRITE(CallingStep(*step, Stores{t, v, c, previous}, section, tokens, scope));
  }
  QUENDIX_NEXT_STEP;
none:
  __builtin_trap();  // the compiler writes no such code
}

#undef QUENDIX_FUNCTION
#undef QUENDIX_ADD_PRODUCT
#undef QUENDIX_FUSED
#undef QUENDIX_LETTER_PRODUCT
#undef QUENDIX_FORMS
#undef QUENDIX_FORMS_FROM
#undef QUENDIX_FORM
#undef QUENDIX_READ_t
#undef QUENDIX_READ_v
#undef QUENDIX_READ_c
#undef QUENDIX_READ_p
#undef QUENDIX_NEXT_STEP
#undef QUENDIX_WRITE
#undef QUENDIX_STEP_LABELS
#undef QUENDIX_FORMS_OF
#undef QUENDIX_FORMS_WITH
#pragma GCC diagnostic pop

// The order of the label table above.
static_assert(Code(ProgramOp::kTime) == 2 && Code(ProgramOp::kStopIfFailed) == 5 && Code(ProgramOp::kFinish) == 7);
static_assert(Code(ProgramOp::kNegate) == 11 && Code(ProgramOp::kPower) == 13 && Code(ProgramOp::kElementPair) == 16);
static_assert(Code(ProgramOp::kAdd) == 17 && Code(ProgramOp::kDivide) == 161 && Code(ProgramOp::kFunctionOf) == 209);
static_assert(Code(ProgramOp::kSumOfProducts) == 209 + kTokenLastFunction - kTokenFirstFunction + 1);
static_assert(Code(ProgramOp::kAddProduct) == Code(ProgramOp::kSumOfProducts) + 3 && kCodeCount == Code(ProgramOp::kAddProduct) + 12);
static_assert(kCodeCount <= 256);
static_assert(FusedVariant(ProgramOp::kAddProduct, OperandKind::kPrevious, 2) == kCodeCount - 1);
static_assert(kUnstoredForm == 16 && kFinishingForm == 32);
static_assert(kFunctionSin == 10 && kFunctionMod == 28);

}  // namespace

int RunCompiledExpression(CompiledSection& section, const CompiledExpression& program, const TokenLine& tokens,
                          VariableScope& scope) {
  if (program.entry == ProgramEntry::kCalling) return RunProgram<false>(section, program, tokens, scope);
  return RunProgram<true>(section, program, tokens, scope);
}

int Evaluate(const TokenLine& tokens, VariableScope& scope, int first) {
  if (scope.compiled != nullptr) {
    if (const CompiledExpression* program = FindCompiledExpression(*scope.compiled, tokens, first)) {
      switch (program->entry) {
        case ProgramEntry::kSimple: return RunProgram<true>(*scope.compiled, *program, tokens, scope);
        case ProgramEntry::kCalling: return RunProgram<false>(*scope.compiled, *program, tokens, scope);
        case ProgramEntry::kLetter: scope.result = scope.letters[program->atStart]; break;
        default: scope.result = program->constants[program->atStart]; break;
      }
      return program->end;
    }
  }
  return EvaluateByReduction(tokens, scope, first);
}

}  // namespace quendix
