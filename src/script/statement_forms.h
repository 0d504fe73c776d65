// The statement catalogue of the five section kinds, applied to one token line.
#pragma once

#include "script/syntax_check.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Applies every statement form of the section to the line: record.scratch receives the number
// of forms that recognised it, record.mathErrors the errors they found. An empty line or a
// comment counts as recognised; a line no form recognises gets one error.
void ApplyStatementForms(SectionKind kind, const TokenLine& tokens, VariableScope& record);

}  // namespace quendix
