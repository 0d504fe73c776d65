// Evaluate: the slots of an expression with their values, reduced by the shared slot method.
#include "script/evaluator.h"

#include <algorithm>

#include "script/functions.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "script/slot_reduction.h"
#include "script/script_messages.h"
#include "script/truncate.h"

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

float ArrayElement(VariableScope& scope, int letter, std::uint16_t position) {
  const ArrayData& data = scope.arrayData[letter];
  switch (scope.arrayKind[letter]) {
    case kArrayNone:
      RecordMathError(scope, kMessageNotDimensioned);
      return 0.0f;
    case kArrayFloat:
      if (position < scope.arrayDims[letter].count && position < data.floats.size()) return data.floats[position];
      break;
    default:
      if (position < scope.arrayDims[letter].count && position < data.chars.size()) return data.chars[position];
      break;
  }
  RecordMathError(scope, kMessageIndexRange);
  return 0.0f;
}

struct ScopeValues {
  VariableScope& scope;

  // Element [i] or [i][j]: trunc(i) x second dimension + trunc(j), in 16 bits.
  float Element(int letter, float i, float j, bool twoIndices) {
    std::int16_t first = TruncateToInt16(i);
    std::uint16_t position = static_cast<std::uint16_t>(first);
    if (twoIndices) {
      position = static_cast<std::uint16_t>(first * scope.arrayDims[letter].second + TruncateToInt16(j));
    }
    return ArrayElement(scope, letter, position);
  }

  float Arithmetic(int op, float x, float y) {
    switch (op) {
      case kTokenPower: return Power(x, y, scope);
      case kTokenTimes: return x * y;
      case kTokenPlus: return x + y;
      case kTokenMinus: return x - y;
      default:
        if (y == 0.0f) {
          RecordMathError(scope, kMessageDivideByZero);
          return x;
        }
        return x / y;
    }
  }

  float Function(int code, float x, float previous) { return ApplyFunction(code, x, previous, scope); }
};

}  // namespace

int Evaluate(const TokenLine& tokens, VariableScope& scope, int first) {
  SlotList list;
  int end = Collect(tokens, scope, first, list);
  ScopeValues values{scope};
  ReduceSlots(list, scope, values);
  scope.result = list.count > 0 ? list.slots[0].value : 0.0f;
  return end;
}

}  // namespace quendix
