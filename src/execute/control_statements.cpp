// IF/ELSE with the pending rule, WHILE, FOR, CALL and the block ends that close them.
#include "execute/control_statements.h"

#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "execute/conditions.h"
#include "platform/console.h"
#include "script/assignment.h"
#include "script/blocks.h"
#include "script/evaluator.h"
#include "script/keywords.h"

namespace quendix {
namespace {

// Reads `run.pc` unchecked, so a caller that has just moved pc must compare it with LineCount
// first, as SkipFalseBlock does.
const TokenLine& CurrentLine(const ScriptRun& run) { return run.lines[static_cast<std::size_t>(run.pc)]; }

int LineCount(const ScriptRun& run) { return static_cast<int>(run.lines.size()); }

template <typename Frame>
bool Push(ScriptRun& run, BoundedStack<Frame>& stack, Frame frame) {
  if (stack.Full()) {  // only reachable when the overflow report did not stop the section
    run.stopped = true;
    return false;
  }
  // One counter numbers the pushes of all three stacks, starting at 1, so the ages of a FOR, a
  // WHILE and a CALL frame can be compared directly.
  frame.order = ++run.stacks->pushes;
  stack.frames[static_cast<std::size_t>(stack.count++)] = frame;
  return true;
}

// The stack whose innermost frame ends at pc and was pushed last; blocks that end on the same
// line (a WHILE that closes a FOR body) thus close from the inside out.
enum class EndingBlock { kNone, kFor, kWhile, kCall };

// `order` is both the lowest push number still accepted and, after a match, the number of the best
// frame so far. Only the top frame is looked at, because inner blocks must close before outer
// ones.
template <typename Frame>
void Consider(const BoundedStack<Frame>& stack, int pc, EndingBlock kind, EndingBlock& found, std::uint32_t& order) {
  if (stack.count == 0) return;
  const Frame& top = stack.frames[static_cast<std::size_t>(stack.count - 1)];
  if (top.bodyEnd != pc || top.order < order) return;
  found = kind;
  order = top.order;
}

// Only frames pushed after the first openedAfter pushes take part.
EndingBlock BlockEndingAt(const ScriptStacks& stacks, int pc, std::uint32_t openedAfter) {
  EndingBlock found = EndingBlock::kNone;
  // Consider accepts an equal number, hence the + 1: with openedAfter 4 only pushes from 5 on
  // count. If a FOR pushed as 5 and a WHILE pushed as 6 both end at pc, the FOR is found first and
  // the WHILE then replaces it.
  std::uint32_t order = openedAfter + 1;
  Consider(stacks.fors, pc, EndingBlock::kFor, found, order);
  Consider(stacks.whiles, pc, EndingBlock::kWhile, found, order);
  Consider(stacks.calls, pc, EndingBlock::kCall, found, order);
  return found;
}

}  // namespace

void SkipFalseBlock(ScriptRun& run) {
  const TokenLine& line = CurrentLine(run);
  // pc is set to the next line directly, so nothing may be added to it after this line.
  run.increment = 0;
  run.pc = BodyEnd(line);
  // The body of the last block ends at the line count, where there is no line to look at.
  if (run.pc < LineCount(run)) {
    const TokenLine& next = CurrentLine(run);
    if (next[0].kind == kKeywordElse && Indentation(next) == Indentation(line)) run.elsePending = true;
  }
}

void RunIfLine(ScriptRun& run, int start) {
  const TokenLine& tokens = CurrentLine(run);
  const int after = EvaluateCondition(tokens, *run.scope, start);
  if (run.scope->scratch == 0) return SkipFalseBlock(run);
  if (KindAt(tokens, after) == kKeywordLet && IsLetterToken(KindAt(tokens, after + 1))) AssignLetter(run, tokens, after + 1);
}

void RunElseLine(ScriptRun& run) {
  const TokenLine& tokens = CurrentLine(run);
  if (!run.elsePending) {  // the IF branch ran: skip the ELSE block
    run.increment = BodyEnd(tokens) - run.pc;
    return;
  }
  // Cleared before the rest of the line runs, because a failing ELSE IF sets it again for the next
  // ELSE of the chain.
  run.elsePending = false;
  switch (KindAt(tokens, 1)) {
    case kKeywordIf: return RunIfLine(run, 1);
    case kKeywordLet:
      if (IsLetterToken(KindAt(tokens, 2))) AssignLetter(run, tokens, 2);
      return;
    case kKeywordColor:
      Evaluate(tokens, *run.scope, 2);
      *run.colour = TruncateToInt16(run.scope->result);
      return;
    default: return;
  }
}

namespace {

void RunWhile(ScriptRun& run) {
  const TokenLine& tokens = CurrentLine(run);
  EvaluateCondition(tokens, *run.scope, 0);
  if (run.scope->scratch == 0) {
    run.increment = 0;
    run.pc = BodyEnd(tokens);
    return;
  }
  // The frame lasts for one pass: its end pops it and goes back to this line, which tests the
  // condition and pushes a new one.
  Push(run, run.stacks->whiles, WhileFrame{static_cast<std::int16_t>(run.pc), static_cast<std::int16_t>(BodyEnd(tokens))});
}

void RunFor(ScriptRun& run) {
  const TokenLine& tokens = CurrentLine(run);
  if (!IsLetterToken(KindAt(tokens, 1))) return;
  VariableScope& scope = *run.scope;
  ForFrame frame;
  frame.bodyStart = static_cast<std::int16_t>(run.pc + 1);
  frame.bodyEnd = static_cast<std::int16_t>(BodyEnd(tokens));
  frame.variable = static_cast<std::int16_t>(tokens[1].kind - kTokenLetterA);
  frame.saved = SaveSettings(run);
  // The start value follows FOR, the letter and "=". Evaluate returns the index behind its
  // expression, so `pos + 1` steps over TO and, further down, over STEP.
  int pos = Evaluate(tokens, scope, 3);
  frame.start = scope.result;
  pos = Evaluate(tokens, scope, pos + 1);
  frame.limit = scope.result;
  if (KindAt(tokens, pos) == kKeywordStep) {
    Evaluate(tokens, scope, pos + 1);
    frame.step = scope.result;
  }
  if (!Push(run, run.stacks->fors, frame)) return;
  // The start value is not compared with the limit here, so the body runs at least once; the range
  // is tested only when a pass ends.
  scope.letters[static_cast<std::size_t>(frame.variable)] = frame.start;
  // Reported as soon as the last place is taken, not at the push that no longer fits.
  if (run.interpreter == Interpreter::kObjectPart && run.stacks->fors.Full()) {
    RaiseError(*run.config, kErrorScript, run.config->errorContext, "Too many nested for loops", run.config->errorLine);
  }
}

void RunCall(ScriptRun& run) {
  const TokenLine& tokens = CurrentLine(run);
  // For a CALL the body end is the line of its LABEL; the body end of that LABEL line is where the
  // call returns.
  const int label = BodyEnd(tokens);
  if (label >= LineCount(run)) return;  // an undefined label stops the section before it runs
  CallFrame frame;
  frame.returnLine = static_cast<std::int16_t>(run.pc + 1);
  frame.bodyEnd = static_cast<std::int16_t>(BodyEnd(run.lines[static_cast<std::size_t>(label)]));
  frame.saved = SaveSettings(run);
  if (!Push(run, run.stacks->calls, frame)) return;
  run.increment = 0;
  run.pc = label;
}

// POST: the entries added to the list in the current FOR pass survive its end.
void RunPost(ScriptRun& run) {
  if (run.stacks->fors.count == 0) return;
  // Changes the saved copy, not the list. If 3 entries were saved and the pass added 2, its end
  // now restores 5 instead of 3. Colour and the other settings still go back, and an enclosing FOR
  // keeps its own older count.
  SavedSettings& saved = run.stacks->fors.Top().saved;
  saved.listCount = run.list->count;
  saved.listFirst = run.list->first;
}

}  // namespace

SavedSettings SaveSettings(const ScriptRun& run) {
  const SystemConfig& config = *run.config;
  // The values are positional and must stay in the order of the SavedSettings fields.
  return SavedSettings{run.list->count, run.list->first, *run.colour,       *run.luster,
                       config.currentQuality, config.drawingMode, config.wireFlag, config.fastFlag};
}

void RestoreSettings(ScriptRun& run, const SavedSettings& saved) {
  SystemConfig& config = *run.config;
  run.list->count = saved.listCount;
  run.list->first = saved.listFirst;
  *run.colour = saved.colour;
  *run.luster = saved.luster;
  config.currentQuality = saved.quality;
  config.drawingMode = saved.drawingMode;
  config.wireFlag = saved.wireFlag;
  config.fastFlag = saved.fastFlag;
}

void AssignLetter(ScriptRun& run, const TokenLine& tokens, int index) {
  AssignVariable(tokens, *run.scope, index);
  const NeighbourScopes* neighbours = run.neighbours;
  if (neighbours == nullptr || KindAt(tokens, index + 1) == kTokenOpenBracket) return;
  // The whole assignment runs again in each neighbour scope; the main scope's result is not copied
  // over.
  if (neighbours->previousRow) AssignVariable(tokens, *neighbours->scopes[0], index);
  if (neighbours->previousLayer) {
    AssignVariable(tokens, *neighbours->scopes[1], index);
    AssignVariable(tokens, *neighbours->scopes[2], index);
  }
}

bool RunControlStatement(ScriptRun& run) {
  switch (CurrentLine(run)[0].kind) {
    case kKeywordIf: RunIfLine(run, 0); return true;
    case kKeywordElse: RunElseLine(run); return true;
    case kKeywordWhile: RunWhile(run); return true;
    case kKeywordFor: RunFor(run); return true;
    case kKeywordCall: RunCall(run); return true;
    case kKeywordLabel: return true;  // no effect: a LABEL block reached in sequence simply runs
    case kKeywordEnd: run.stopped = true; return true;
    case kKeywordPost: RunPost(run); return true;
    default: return false;
  }
}

BlockEnd CloseBlockAtPc(ScriptRun& run, std::uint32_t openedAfter) {
  ScriptStacks& stacks = *run.stacks;
  const EndingBlock ending = BlockEndingAt(stacks, run.pc, openedAfter);
  if (ending == EndingBlock::kFor) {
    // A copy, since the frame leaves the stack here and returns only if the loop goes on.
    const ForFrame frame = stacks.fors.frames[static_cast<std::size_t>(--stacks.fors.count)];
    RestoreSettings(run, frame.saved);
    float& variable = run.scope->letters[static_cast<std::size_t>(frame.variable)];
    // The step is added to the letter's present value, so an assignment to it inside the body
    // affects the loop.
    variable += frame.step;
    // FOR X = 1 TO 5 STEP 2 runs with 1, 3 and 5; 7 is out of range and leaves pc at the body end,
    // where an enclosing block may close next.
    if (Between(frame.start, variable, frame.limit)) {
      run.pc = frame.bodyStart;
      // Put back without Push, so the frame keeps its push number and its age relative to blocks
      // opened later.
      stacks.fors.frames[static_cast<std::size_t>(stacks.fors.count++)] = frame;
      // An empty body runs no line that could notice a key; poll here instead, so that even
      // STEP 0 can be interrupted.
      if (frame.bodyStart == frame.bodyEnd && PollsKeys(run) && KeyWaiting()) {
        run.stopped = true;
        return BlockEnd::kNone;
      }
    }
    return BlockEnd::kClosed;
  }
  if (ending == EndingBlock::kWhile) {
    run.pc = stacks.whiles.frames[static_cast<std::size_t>(--stacks.whiles.count)].line;
    return BlockEnd::kClosed;
  }
  if (ending == EndingBlock::kCall) {
    const CallFrame frame = stacks.calls.frames[static_cast<std::size_t>(--stacks.calls.count)];
    RestoreSettings(run, frame.saved);
    // The return line can itself end a block: after a CALL on the last line of a FOR body, the
    // caller's next round closes that FOR.
    run.pc = frame.returnLine;
    return BlockEnd::kReturned;
  }
  return BlockEnd::kNone;
}

}  // namespace quendix
