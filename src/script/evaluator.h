// The expression evaluator: reduces the slots of an expression to one value.
#pragma once

#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// The evaluator keeps room for this many slots; the syntax check allows 99.
constexpr int kSlotLimit = 100;

// Evaluates the expression that starts at token `first`; the value goes to scope.result.
// Returns the index of the token that ended the expression (end of line, comma, relation,
// keyword, a `]` closing a bracket opened before `first`, ...). Errors count in
// scope.mathErrors with scope.errorMessage; the value is then meaningless. No reduction runs
// while mathErrors is nonzero. An expression that cannot be reduced (it fails the syntax check)
// ends with the error "Invalid expression".
// When the scope carries the compiled forms of its section (CompileSection) and one starts at
// `first`, that form runs instead of the reduction, with the same value, errors and end.
int Evaluate(const TokenLine& tokens, VariableScope& scope, int first);

// Evaluate by the reduction of the slots alone: the definition the compiled forms follow.
int EvaluateByReduction(const TokenLine& tokens, VariableScope& scope, int first);

}  // namespace quendix
