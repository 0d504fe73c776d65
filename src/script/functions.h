// The arithmetic of expressions: the prefix functions and the power operator.
#pragma once

#include "script/variable_scope.h"

namespace quendix {

// The function of the given code (10..28) at x. A domain error counts in the scope and gives
// `failed` back unchanged.
float ApplyFunction(int code, float x, float failed, VariableScope& scope);

// base ^ exponent; 0 ^ (not above 0) and negative ^ fraction are errors that give base back.
float Power(float base, float exponent, VariableScope& scope);

}  // namespace quendix
