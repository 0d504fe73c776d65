// Conditions: relation chains, AND groups, OR of the groups.
#include "interpreter/conditions.h"

#include "script/evaluator.h"
#include "script/keywords.h"

namespace quendix {

namespace {

// Relies on the relation tokens being numbered without gaps from kTokenLessEqual to kTokenGreater.
bool IsRelation(int kind) { return kind >= kTokenLessEqual && kind <= kTokenGreater; }

// The default case stands for kTokenGreater, so a new relation needs its own case here.
bool Holds(int relation, float left, float right) {
  switch (relation) {
    case kTokenLessEqual: return left <= right;
    case kTokenNotEqual: return left != right;
    case kTokenGreaterEqual: return left >= right;
    case kTokenLess: return left < right;
    case kTokenEqual: return left == right;
    default: return left > right;
  }
}

// One relation chain from the expression after token pos; clears all when a pair fails.
int EvaluateChain(const TokenLine& tokens, VariableScope& scope, int pos, int& all) {
  pos = Evaluate(tokens, scope, pos + 1);
  float left = scope.result;
  while (IsRelation(KindAt(tokens, pos))) {
    const int relation = KindAt(tokens, pos);
    pos = Evaluate(tokens, scope, pos + 1);
    // No early exit: the rest must still be evaluated to find where the chain ends. With X = 12, 0
    // < X < 10 passes 0 < 12, then fails 12 < 10.
    if (!Holds(relation, left, scope.result)) all = 0;
    left = scope.result;
  }
  return pos;
}

}  // namespace

int EvaluateCondition(const TokenLine& tokens, VariableScope& scope, int start) {
  int result = 0;
  int pos = start;
  while (true) {
    // Each OR group starts afresh, so a failed AND group cannot spoil the next.
    int all = 1;
    pos = EvaluateChain(tokens, scope, pos, all);
    while (KindAt(tokens, pos) == kKeywordAnd) pos = EvaluateChain(tokens, scope, pos, all);
    result |= all;
    if (KindAt(tokens, pos) != kKeywordOr) break;
  }
  scope.scratch = static_cast<std::int16_t>(result);
  return pos;
}

// Testing both orders lets a FOR count down: from 10 to 1, 0 is outside and ends the loop.
int Between(float a, float v, float b) { return ((a <= v && v <= b) || (b <= v && v <= a)) ? 1 : 0; }

}  // namespace quendix
