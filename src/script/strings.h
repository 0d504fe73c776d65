// Building a text from a print list: string literals, string variables and numbers.
#pragma once

#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Concatenates the comma-separated items from token `index` into destination: at most
// maxLength characters and a terminating zero (destination holds maxLength + 1 bytes).
// An item is a string literal, a letter followed by `$` (its CHAR array up to the first zero),
// or an expression written as FormatNumber gives it. Returns the index where the list ends:
// the end of the line or a keyword.
int BuildString(const TokenLine& tokens, VariableScope& scope, char* destination, int maxLength, int index);

}  // namespace quendix
