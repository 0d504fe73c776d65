// The control statements of the drawing interpreters: IF, ELSE, WHILE, FOR, CALL, LABEL, END and
// POST on the shared block rules, and letter assignments with their replication.
#pragma once

#include "interpreter/script_run.h"

namespace quendix {

// The assignment that starts at the letter at `index` (AssignVariable), in the main scope; in an
// object part it is made again in the neighbour scopes that follow the draw loops, unless the
// letter is followed by "[" (an array element).
void AssignLetter(ScriptRun& run, const TokenLine& tokens, int index);

// IF at run.pc, its condition after token `start` (0 for IF, 1 for ELSE IF): when it holds, a
// LET after the condition assigns (AssignLetter); when it fails, the block is skipped.
void RunIfLine(ScriptRun& run, int start);
// ELSE at run.pc: when pending, the rest of the line (IF, LET or COLOR) runs and so does its
// block; otherwise the IF branch ran and the ELSE block is skipped.
void RunElseLine(ScriptRun& run);

// Executes the line at run.pc when its first token is IF, ELSE, WHILE, FOR, CALL, LABEL, END or
// POST, and returns true; false for any other line, which is left alone. A FOR, WHILE or CALL
// that finds its stack full stops the run (the overflow has been reported when the stack filled).
bool RunControlStatement(ScriptRun& run);

}  // namespace quendix
