// The control statements both drawing interpreters share: IF, ELSE, WHILE, FOR, CALL, LABEL, END,
// POST, the block ends that close loops and calls, and letter assignments with their replication.
#pragma once

#include "execute/script_run.h"

namespace quendix {

// The settings a FOR or CALL frame keeps, and putting them back.
SavedSettings SaveSettings(const ScriptRun& run);
void RestoreSettings(ScriptRun& run, const SavedSettings& saved);

// The assignment that starts at the letter at `index` (AssignVariable), in the main scope; in an
// object part it is made again in the neighbour scopes that follow the draw loops, unless the
// letter is followed by "[" (an array element).
void AssignLetter(ScriptRun& run, const TokenLine& tokens, int index);

// A condition that failed on the line at run.pc (IF, ELSE IF, PRINT, MARK): pc goes to the line's
// body end, and an ELSE there with the same indentation as the line becomes pending.
void SkipFalseBlock(ScriptRun& run);

// IF at run.pc, its condition after token `start` (0 for IF, 1 for ELSE IF): when it holds, a
// LET after the condition assigns; when it fails, the block is skipped (SkipFalseBlock).
void RunIfLine(ScriptRun& run, int start);
// ELSE at run.pc: when pending, the rest of the line (IF, LET or COLOR) runs and so does its
// block; otherwise the IF branch ran and the ELSE block is skipped.
void RunElseLine(ScriptRun& run);

// Executes the line at run.pc when its first token is IF, ELSE, WHILE, FOR, CALL, LABEL, END or
// POST, and returns true; false for any other line, which is left alone. A FOR, WHILE or CALL
// that finds its stack full stops the run (the overflow has been reported when the stack filled).
bool RunControlStatement(ScriptRun& run);

enum class BlockEnd : std::uint8_t {
  kNone,      // pc ends no open block
  kClosed,    // a loop pass ended (pc may be back at a body start) or a WHILE goes back to its test
  kReturned,  // a call returned: pc is its return line
};

// Closes the FOR, WHILE or CALL whose body ends at pc, the one opened last first; the
// caller repeats until kNone. A FOR pass restores the saved settings, steps the variable and runs
// again while the variable stays between start and limit. A FOR with an empty body that loops on
// by itself stops the run when a key is waiting and the section polls keys.
// With openedAfter, only a block opened after that many pushes of the run's stacks closes (the
// blocks inside a draw loop's body, which close before the loop takes its next sample).
BlockEnd CloseBlockAtPc(ScriptRun& run, std::uint32_t openedAfter = 0);

}  // namespace quendix
