// The slot method shared by Evaluate and the expression check: innermost group, six passes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "script/evaluator.h"
#include "script/script_messages.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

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

// What a token becomes in the slot list; `depth` counts the brackets opened inside the
// expression and is updated. Returns false for a token that cannot continue an expression.
// Operands are numbers, TIME, INC, COUNT, RND, names and letters: a string literal or a label
// name has no value, so it ends the expression like any other token.
inline bool ClassifySlot(int kind, int nextKind, int& depth, SlotKind& slot) {
  if (kind == kTokenNumber || kind == kTokenTime || kind == kTokenInc || kind == kTokenCount ||
      kind == kTokenRnd || kind == kTokenName) {
    slot = SlotKind::Operand;
  } else if (IsLetterToken(kind)) {
    slot = nextKind == kTokenOpenBracket ? SlotKind::ArrayHead : SlotKind::Operand;
  } else if (IsOperatorToken(kind)) {
    slot = SlotKind::Operator;
  } else if (IsFunctionToken(kind)) {
    slot = SlotKind::Function;
  } else if (kind == kTokenOpenBracket) {
    ++depth;
    slot = SlotKind::Operator;
  } else if (kind == kTokenCloseBracket && depth > 0) {
    --depth;
    slot = SlotKind::Operator;
  } else {
    return false;
  }
  return true;
}

namespace slots {

// The group being reduced: slots open .. close - 1; close moves left as slots go.
struct Group {
  SlotList& list;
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

// An array head followed by one or two operand indices becomes the element's value.
template <typename Values>
bool ReduceArrayElement(Group& g, Values& values, int p) {
  SlotList& list = g.list;
  if (list.slots[p].kind != SlotKind::ArrayHead || !list.IsOperand(p + 1)) return false;
  bool twoIndices = list.IsOperand(p + 2);
  float j = twoIndices ? list.slots[p + 2].value : 0.0f;
  float element = values.Element(list.slots[p].code, list.slots[p + 1].value, j, twoIndices);
  list.slots[p] = Slot{SlotKind::Operand, 0, element};
  g.Remove(p + 1, twoIndices ? 2 : 1);
  return true;
}

// A minus that follows no operand and no `)` negates the operand after it.
template <typename Values>
bool ReduceUnaryMinus(Group& g, Values& values, int p) {
  SlotList& list = g.list;
  if (!list.IsOperator(p, kTokenMinus) || !list.IsOperand(p + 1)) return false;
  if (p > 0 && (list.IsOperand(p - 1) || list.IsOperator(p - 1, kTokenCloseParen))) return false;
  list.slots[p] = Slot{SlotKind::Operand, 0, values.Negate(list.slots[p + 1].value)};
  g.Remove(p + 1, 1);
  return true;
}

// operand op operand at p, p + 1, p + 2 for one of the two operator characters.
inline bool IsBinary(const SlotList& list, int p, int a, int b) {
  return list.IsOperand(p) && (list.IsOperator(p + 1, a) || list.IsOperator(p + 1, b)) && list.IsOperand(p + 2);
}

template <typename Values>
bool ReduceBinary(Group& g, Values& values, int p, int a, int b) {
  SlotList& list = g.list;
  if (!IsBinary(list, p, a, b)) return false;
  int op = list.slots[p + 1].code;
  list.slots[p].value = values.Arithmetic(op, list.slots[p].value, list.slots[p + 2].value);
  g.Remove(p + 1, 2);
  return true;
}

template <typename Values>
bool ReduceFunction(Group& g, Values& values, int p) {
  SlotList& list = g.list;
  if (list.slots[p].kind != SlotKind::Function || !list.IsOperand(p + 1)) return false;
  float value = values.Function(list.slots[p].code, list.slots[p + 1].value, list.slots[p].value);
  list.slots[p] = Slot{SlotKind::Operand, 0, value};
  g.Remove(p + 1, 1);
  return true;
}

// ( operand ) or [ operand ] at the group's opening slot becomes the operand.
inline void RemoveBrackets(SlotList& list, int open, int left, int right) {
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

inline unsigned PresentInGroup(const SlotList& list, int open, int close) {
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

// One cycle: the innermost group, its six passes in order of precedence, then its brackets.
template <typename Values>
void RunCycle(SlotList& list, Values& values) {
  int close = 0;
  while (close < list.count && !list.IsOperator(close, kTokenCloseParen) && !list.IsOperator(close, kTokenCloseBracket)) ++close;
  int open = close;
  while (open > 0 && !list.IsOperator(open, kTokenOpenParen) && !list.IsOperator(open, kTokenOpenBracket)) --open;
  Group g{list, open, close};
  // A pass that finds no slot of its kind in the group cannot reduce; reductions only make
  // operands, so what the group holds at the start decides for the whole cycle.
  unsigned present = PresentInGroup(list, open, close);
  if (present & kHasArrayHead) g.Walk([&](int p) { return ReduceArrayElement(g, values, p); });
  if (present & kHasMinus) g.Walk([&](int p) { return ReduceUnaryMinus(g, values, p); });
  if (present & kHasPower) g.Walk([&](int p) { return ReduceBinary(g, values, p, kTokenPower, kTokenPower); });
  if (present & kHasFunction) g.Walk([&](int p) { return ReduceFunction(g, values, p); });
  if (present & kHasProduct) g.Walk([&](int p) { return ReduceBinary(g, values, p, kTokenTimes, kTokenDivide); });
  if (present & kHasSum) g.Walk([&](int p) { return ReduceBinary(g, values, p, kTokenPlus, kTokenMinus); });
  RemoveBrackets(list, open, kTokenOpenParen, kTokenCloseParen);
  RemoveBrackets(list, open, kTokenOpenBracket, kTokenCloseBracket);
}

}  // namespace slots

// Runs reduction cycles while more than one slot remains and scope.mathErrors is 0. A cycle
// that removes no slot, or a last slot that is no operand, is "Invalid expression": operators
// without operands, a `$`, two operands in a row, an unbalanced bracket. Values supplies
// Element(letter, i, j, twoIndices), Negate(x), Arithmetic(op, x, y) and Function(code, x,
// previous), each called in the order the reduction performs them.
template <typename Values>
void ReduceSlots(SlotList& list, VariableScope& scope, Values& values) {
  while (list.count > 1 && scope.mathErrors == 0) {
    int before = list.count;
    slots::RunCycle(list, values);
    if (list.count == before && scope.mathErrors == 0) RecordMathError(scope, kMessageInvalidExpression);
  }
  if (scope.mathErrors == 0 && !list.IsOperand(0)) RecordMathError(scope, kMessageInvalidExpression);
}

}  // namespace quendix
