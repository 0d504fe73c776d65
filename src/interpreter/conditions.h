// Conditions of IF, ELSE IF, WHILE, PRINT and MARK, and the range test of FOR loops.
#pragma once

#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Evaluates the condition whose first expression begins at token start + 1: chains of
// relations (0 < X < 10 holds only when every adjacent pair holds) joined by AND, which binds
// tighter than OR. A chain without a relation counts as holding. Writes 1 (holds) or 0 into
// scope.scratch and returns the index of the first token after the condition.
int EvaluateCondition(const TokenLine& tokens, VariableScope& scope, int start);

// 1 when v lies between a and b inclusive, in either order, else 0.
int Between(float a, float v, float b);

}  // namespace quendix
