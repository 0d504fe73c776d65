// EvaluateByReduction: the slots of an expression with their values, reduced by the shared slot method.
#include "script/evaluator.h"

#include <algorithm>

#include "script/functions.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "script/slot_reduction.h"
#include "script/script_messages.h"

namespace quendix {
namespace {

// Collecting -------------------------------------------------------------------------------

struct Collector {
  const TokenLine& tokens;
  VariableScope& scope;
  SlotList& list;
  int depth = 0;  // brackets opened inside the expression
  bool overflowed = false;

  void Add(SlotKind kind, std::uint8_t code, float value) {
    if (list.count == kSlotLimit) {  // counted once; the rest of the expression is still read
      if (!overflowed) RecordMathError(scope, kMessageExpressionTooLong);
      overflowed = true;
      return;
    }
    list.slots[list.count++] = Slot{kind, code, value};
  }

  // The value of the operand token at i.
  float OperandValue(const Token& token, int i) {
    switch (token.kind) {
      case kTokenNumber: return token.value;
      case kTokenTime: return scope.time;
      case kTokenInc: return scope.inc;
      case kTokenCount: return static_cast<float>(scope.count);
      case kTokenRnd: return static_cast<float>(NextRandom()) / 32768.0f;
      case kTokenName:
        LookUpGlobal(tokens, scope, i);
        return scope.result;
      default: return scope.letters[token.kind - kTokenLetterA];
    }
  }

  // Turns the token at i into a slot; returns false when it cannot continue the expression.
  bool Take(int i) {
    const Token& token = TokenAt(tokens, i);
    SlotKind slot = SlotKind::Operand;
    if (!ClassifySlot(token.kind, KindAt(tokens, i + 1), depth, slot)) return false;
    switch (slot) {
      case SlotKind::Operand: Add(slot, 0, OperandValue(token, i)); break;
      case SlotKind::ArrayHead: Add(slot, static_cast<std::uint8_t>(token.kind - kTokenLetterA), 0.0f); break;
      default: Add(slot, token.kind, 0.0f); break;
    }
    return true;
  }
};

int Collect(const TokenLine& tokens, VariableScope& scope, int first, SlotList& list) {
  Collector collector{tokens, scope, list};
  int size = static_cast<int>(tokens.size());
  if (size == 0) return 0;
  int i = std::clamp(first, 0, size - 1);  // past the end of the line the expression is empty
  while (collector.Take(i)) ++i;
  return i;
}

// Reducing with the scope's values ---------------------------------------------------------

struct ScopeValues {
  VariableScope& scope;

  float Element(int letter, float i, float j, bool twoIndices) {
    return ArrayElementValue(scope, letter, i, j, twoIndices);
  }
  float Negate(float x) { return -x; }
  float Arithmetic(int op, float x, float y) {
    switch (op) {
      case kTokenPower: return Power(x, y, scope);
      case kTokenTimes: return Product(x, y);
      case kTokenPlus: return Sum(x, y);
      case kTokenMinus: return x - y;
      default: return Quotient(x, y, scope);
    }
  }
  float Function(int code, float x, float previous) { return ApplyFunction(code, x, previous, scope); }
};

}  // namespace

int EvaluateByReduction(const TokenLine& tokens, VariableScope& scope, int first) {
  SlotList list;
  int end = Collect(tokens, scope, first, list);
  ScopeValues values{scope};
  ReduceSlots(list, scope, values);
  scope.result = list.count > 0 ? list.slots[0].value : 0.0f;
  return end;
}

}  // namespace quendix
