// The lines that the camera and light details share: letter assignments, global names, SET,
// and IF/ELSE with the pending-ELSE rule.
#pragma once

#include <span>

#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Where a details section stands: the line to run and whether a failed IF left an ELSE pending.
struct DetailCursor {
  int pc = 0;
  bool elsePending = false;
};

// Runs line cursor.pc when it is a letter assignment (X = expression), a global assignment, SET,
// IF or ELSE, and moves cursor.pc to the line to run next: a failed IF goes to its body end and
// leaves an ELSE pending when that line is an ELSE of the same indentation; an ELSE after an IF
// that ran skips its own body. Returns false, changing nothing, for any other line. The lines
// must have been resolved (ResolveBlocks).
bool RunDetailLine(std::span<const TokenLine> lines, DetailCursor& cursor, VariableScope& scope);

}  // namespace quendix
