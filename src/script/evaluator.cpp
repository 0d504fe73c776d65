// Evaluate: the slot list, its innermost group and the six reduction passes.
#include "script/evaluator.h"

#include <algorithm>
#include <array>

#include "script/functions.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "script/script_messages.h"
#include "script/truncate.h"

namespace quendix {
namespace {

enum class SlotKind : std::uint8_t { Operand, Operator, Function, ArrayHead };

// Left uninitialised in the list: only slots below the count are ever read.
struct Slot {
  SlotKind kind;
  std::uint8_t code;  // operator token kind, function code or letter number
  float value;
};

// The slots of one expression; they live in the call, never on the heap.
struct SlotList {
  std::array<Slot, kSlotLimit> slots;
  int count = 0;

  bool IsOperand(int p) const { return p >= 0 && p < count && slots[p].kind == SlotKind::Operand; }
  bool IsOperator(int p, int code) const {
    return p >= 0 && p < count && slots[p].kind == SlotKind::Operator && slots[p].code == code;
  }
  // Removes `n` slots from position p on.
  void Remove(int p, int n) {
    std::copy(slots.begin() + p + n, slots.begin() + count, slots.begin() + p);
    count -= n;
  }
};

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
  void Operand(float value) { Add(SlotKind::Operand, 0, value); }

  // Turns the token at i into a slot; returns false when it cannot continue the expression.
  bool Take(int i) {
    int kind = tokens[i].kind;
    if (kind == kTokenNumber) {
      Operand(tokens[i].value);
    } else if (IsLetterToken(kind)) {
      int letter = kind - kTokenLetterA;
      if (KindAt(tokens, i + 1) == kTokenOpenBracket) {
        Add(SlotKind::ArrayHead, static_cast<std::uint8_t>(letter), 0.0f);
      } else {
        Operand(scope.letters[letter]);
      }
    } else if (kind == kTokenTime) {
      Operand(scope.time);
    } else if (kind == kTokenInc) {
      Operand(scope.inc);
    } else if (kind == kTokenCount) {
      Operand(static_cast<float>(scope.count));
    } else if (kind == kTokenRnd) {
      Operand(static_cast<float>(NextRandom()) / 32768.0f);
    } else if (kind == kTokenName) {
      LookUpGlobal(tokens, scope, i);
      Operand(scope.result);
    } else if (IsOperatorToken(kind)) {
      Add(SlotKind::Operator, static_cast<std::uint8_t>(kind), 0.0f);
    } else if (IsFunctionToken(kind)) {
      Add(SlotKind::Function, static_cast<std::uint8_t>(kind), 0.0f);
    } else if (kind == kTokenOpenBracket) {
      ++depth;
      Add(SlotKind::Operator, kTokenOpenBracket, 0.0f);
    } else if (kind == kTokenCloseBracket && depth > 0) {
      --depth;
      Add(SlotKind::Operator, kTokenCloseBracket, 0.0f);
    } else {
      return false;
    }
    return true;
  }
};

int Collect(const TokenLine& tokens, VariableScope& scope, int first, SlotList& list) {
  Collector collector{tokens, scope, list};
  int size = static_cast<int>(tokens.size());
  if (size == 0) return 0;
  int i = std::min(first, size - 1);  // past the end of the line the expression is empty
  while (collector.Take(i)) ++i;
  return i;
}

// Reducing ---------------------------------------------------------------------------------

// The group being reduced: slots open .. close - 1; close moves left as slots go.
struct Group {
  SlotList& list;
  VariableScope& scope;
  int open;
  int close;

  void Remove(int p, int n) {
    list.Remove(p, n);
    close -= n;
  }
  // Walks the group left to right; a pass returns true when it reduced at p (p is then looked
  // at again).
  template <typename Pass>
  void Walk(Pass pass) {
    int p = open;
    while (p < close) {
      if (!pass(p)) ++p;
    }
  }
};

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

bool ReduceArrayElement(Group& g, int p) {
  SlotList& list = g.list;
  if (list.slots[p].kind != SlotKind::ArrayHead || !list.IsOperand(p + 1)) return false;
  int letter = list.slots[p].code;
  bool twoIndices = list.IsOperand(p + 2);
  std::int16_t i = TruncateToInt16(list.slots[p + 1].value);
  std::uint16_t position = static_cast<std::uint16_t>(i);
  if (twoIndices) {
    std::int16_t j = TruncateToInt16(list.slots[p + 2].value);
    position = static_cast<std::uint16_t>(i * g.scope.arrayDims[letter].second + j);
  }
  list.slots[p] = Slot{SlotKind::Operand, 0, ArrayElement(g.scope, letter, position)};
  g.Remove(p + 1, twoIndices ? 2 : 1);
  return true;
}

bool ReduceUnaryMinus(Group& g, int p) {
  SlotList& list = g.list;
  if (!list.IsOperator(p, kTokenMinus) || !list.IsOperand(p + 1)) return false;
  if (p > 0 && (list.IsOperand(p - 1) || list.IsOperator(p - 1, kTokenCloseParen))) return false;
  list.slots[p] = Slot{SlotKind::Operand, 0, -list.slots[p + 1].value};
  g.Remove(p + 1, 1);
  return true;
}

// operand op operand at p, p + 1, p + 2 for one of the two operator characters.
bool IsBinary(const SlotList& list, int p, int a, int b) {
  return list.IsOperand(p) && (list.IsOperator(p + 1, a) || list.IsOperator(p + 1, b)) && list.IsOperand(p + 2);
}

float Arithmetic(int op, float x, float y, VariableScope& scope) {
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

bool ReduceBinary(Group& g, int p, int a, int b) {
  SlotList& list = g.list;
  if (!IsBinary(list, p, a, b)) return false;
  int op = list.slots[p + 1].code;
  list.slots[p].value = Arithmetic(op, list.slots[p].value, list.slots[p + 2].value, g.scope);
  g.Remove(p + 1, 2);
  return true;
}

bool ReduceFunction(Group& g, int p) {
  SlotList& list = g.list;
  if (list.slots[p].kind != SlotKind::Function || !list.IsOperand(p + 1)) return false;
  float value = ApplyFunction(list.slots[p].code, list.slots[p + 1].value, list.slots[p].value, g.scope);
  list.slots[p] = Slot{SlotKind::Operand, 0, value};
  g.Remove(p + 1, 1);
  return true;
}

// ( operand ) or [ operand ] at the group's opening slot becomes the operand.
void RemoveBrackets(SlotList& list, int open, int left, int right) {
  if (list.IsOperator(open, left) && list.IsOperand(open + 1) && list.IsOperator(open + 2, right)) {
    list.slots[open] = list.slots[open + 1];
    list.Remove(open + 1, 2);
  }
}

enum : unsigned {
  kHasArrayHead = 1,
  kHasMinus = 2,
  kHasPower = 4,
  kHasFunction = 8,
  kHasProduct = 16,
  kHasSum = 32,
};

unsigned PresentInGroup(const SlotList& list, int open, int close) {
  unsigned present = 0;
  for (int p = open; p < close; ++p) {
    const Slot& slot = list.slots[p];
    if (slot.kind == SlotKind::ArrayHead) present |= kHasArrayHead;
    if (slot.kind == SlotKind::Function) present |= kHasFunction;
    if (slot.kind != SlotKind::Operator) continue;
    if (slot.code == kTokenMinus) present |= kHasMinus | kHasSum;
    if (slot.code == kTokenPlus) present |= kHasSum;
    if (slot.code == kTokenPower) present |= kHasPower;
    if (slot.code == kTokenTimes || slot.code == kTokenDivide) present |= kHasProduct;
  }
  return present;
}

void RunCycle(SlotList& list, VariableScope& scope) {
  int close = 0;
  while (close < list.count && !list.IsOperator(close, kTokenCloseParen) && !list.IsOperator(close, kTokenCloseBracket)) ++close;
  int open = close;
  while (open > 0 && !list.IsOperator(open, kTokenOpenParen) && !list.IsOperator(open, kTokenOpenBracket)) --open;
  Group g{list, scope, open, close};
  // A pass that finds no slot of its kind in the group cannot reduce; reductions only make
  // operands, so what the group holds at the start decides for the whole cycle.
  unsigned present = PresentInGroup(list, open, close);
  if (present & kHasArrayHead) g.Walk([&](int p) { return ReduceArrayElement(g, p); });
  if (present & kHasMinus) g.Walk([&](int p) { return ReduceUnaryMinus(g, p); });
  if (present & kHasPower) g.Walk([&](int p) { return ReduceBinary(g, p, kTokenPower, kTokenPower); });
  if (present & kHasFunction) g.Walk([&](int p) { return ReduceFunction(g, p); });
  if (present & kHasProduct) g.Walk([&](int p) { return ReduceBinary(g, p, kTokenTimes, kTokenDivide); });
  if (present & kHasSum) g.Walk([&](int p) { return ReduceBinary(g, p, kTokenPlus, kTokenMinus); });
  RemoveBrackets(list, open, kTokenOpenParen, kTokenCloseParen);
  RemoveBrackets(list, open, kTokenOpenBracket, kTokenCloseBracket);
}

void Reduce(SlotList& list, VariableScope& scope) {
  while (list.count > 1 && scope.mathErrors == 0) {
    int before = list.count;
    RunCycle(list, scope);
    if (list.count == before && scope.mathErrors == 0) RecordMathError(scope, kMessageInvalidExpression);
  }
  if (scope.mathErrors == 0 && !list.IsOperand(0)) RecordMathError(scope, kMessageInvalidExpression);
}

}  // namespace

int Evaluate(const TokenLine& tokens, VariableScope& scope, int first) {
  SlotList list;
  int end = Collect(tokens, scope, first, list);
  Reduce(list, scope);
  scope.result = list.count > 0 ? list.slots[0].value : 0.0f;
  return end;
}

}  // namespace quendix
