// IF/ELSE with ELSE COLOR, WHILE, FOR with the object part's limit, CALL and POST of the drawing
// interpreters, on the block rules they share with the frame scripts.
#include "interpreter/control_statements.h"

#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "interpreter/control_flow.h"
#include "script/assignment.h"
#include "script/evaluator.h"
#include "script/keywords.h"

namespace quendix {
namespace {

// LET after IF or ELSE: the letter assignment with its replication.
auto LetterAssignment(ScriptRun& run) {
  return [&run](const TokenLine& tokens, int index) { AssignLetter(run, tokens, index); };
}

// A part reports the tenth FOR level at once; the action details leave it to the checks after
// the statement.
void RunForLine(ScriptRun& run) {
  if (!RunFor(run, *run.stacks, SaveSettings(run))) return;
  if (run.interpreter == Interpreter::kObjectPart && run.stacks->fors.Full()) {
    RaiseError(run.config->errors, kErrorScript, run.config->errors.context, "Too many nested for loops", run.config->errors.line);
  }
}

// POST: the entries added to the list in the current FOR pass survive its end.
void RunPost(ScriptRun& run) {
  if (run.stacks->fors.count == 0) return;
  SavedSettings& saved = run.stacks->fors.Top().saved;
  saved.listCount = run.list->count;
  saved.listFirst = run.list->first;
}

}  // namespace

void AssignLetter(ScriptRun& run, const TokenLine& tokens, int index) {
  AssignVariable(tokens, *run.scope, index);
  const NeighbourScopes* neighbours = run.neighbours;
  if (neighbours == nullptr || KindAt(tokens, index + 1) == kTokenOpenBracket) return;
  if (neighbours->previousRow) AssignVariable(tokens, *neighbours->scopes[0], index);
  if (neighbours->previousLayer) {
    AssignVariable(tokens, *neighbours->scopes[1], index);
    AssignVariable(tokens, *neighbours->scopes[2], index);
  }
}

void RunIfLine(ScriptRun& run, int start) { RunIf(run, start, LetterAssignment(run)); }

void RunElseLine(ScriptRun& run) {
  const TokenLine& tokens = LineAtPc(run);  // before ELSE IF may move pc
  if (!RunElse(run, LetterAssignment(run)) || KindAt(tokens, 1) != kKeywordColor) return;
  Evaluate(tokens, *run.scope, 2);
  *run.colour = TruncateToInt16(run.scope->result);
}

bool RunControlStatement(ScriptRun& run) {
  switch (LineAtPc(run)[0].kind) {
    case kKeywordIf: RunIfLine(run, 0); return true;
    case kKeywordElse: RunElseLine(run); return true;
    case kKeywordWhile: RunWhile(run, *run.stacks); return true;
    case kKeywordFor: RunForLine(run); return true;
    case kKeywordCall: RunCall(run, *run.stacks, SaveSettings(run)); return true;
    case kKeywordLabel: return true;  // no effect: a LABEL block reached in sequence simply runs
    case kKeywordEnd: run.stopped = true; return true;
    case kKeywordPost: RunPost(run); return true;
    default: return false;
  }
}

}  // namespace quendix
