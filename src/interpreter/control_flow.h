// The block rules every line interpreter with loops follows (the drawing sections and the frame
// scripts): bounded FOR, WHILE and CALL stacks that remember the order of their pushes, which
// block ends at a line, a FOR's next pass, the skip of a false block and the ELSE it leaves
// pending, IF, ELSE, WHILE, FOR and CALL. Each interpreter brings its own run record, the
// settings its frames keep, and its own limits and stop rules.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "interpreter/conditions.h"
#include "platform/console.h"
#include "script/blocks.h"
#include "script/evaluator.h"
#include "script/keywords.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Each stack holds ten frames; the statement that opens the tenth level is reported, so nine
// levels of each kind can be used.
constexpr int kStackDepth = 10;

// The settings kept by the frames of an interpreter that puts nothing back at a block's end.
struct NoSettings {};

template <typename Settings>
struct ForFrame {
  std::int16_t bodyStart = 0;  // the line after the FOR line
  std::int16_t bodyEnd = 0;
  std::int16_t variable = 0;   // letter 0..25
  float start = 0.0f;
  float limit = 0.0f;
  float step = 1.0f;
  Settings saved{};            // put back at the end of every pass
  std::uint32_t order = 0;     // when it was pushed, among the frames of all three stacks
};

struct WhileFrame {
  std::int16_t line = 0;  // the WHILE line, evaluated again at the body end
  std::int16_t bodyEnd = 0;
  std::uint32_t order = 0;
};

template <typename Settings>
struct CallFrame {
  std::int16_t returnLine = 0;  // the line after the CALL
  std::int16_t bodyEnd = 0;     // the body end of the called LABEL line
  Settings saved{};             // put back when the call returns
  std::uint32_t order = 0;
};

template <typename Frame>
struct BoundedStack {
  std::int16_t count = 0;
  std::array<Frame, kStackDepth> frames{};

  bool Full() const { return count >= kStackDepth; }
  Frame& Top() { return frames[static_cast<std::size_t>(count - 1)]; }
  const Frame& Top() const { return frames[static_cast<std::size_t>(count - 1)]; }
};

template <typename Settings>
struct BlockStacks {
  BoundedStack<ForFrame<Settings>> fors;
  BoundedStack<WhileFrame> whiles;
  BoundedStack<CallFrame<Settings>> calls;
  std::uint32_t pushes = 0;  // frames pushed so far: blocks that end on one line close innermost first
};

// A running section as the block rules see it: its lines, the line being run (pc), the step
// to the next line, the pending ELSE, the stop flag (END, a key, a full stack) and the main
// scope. Its interpreter also says whether a waiting key stops it (PollsKeys) and puts a
// frame's settings back (RestoreSettings).
template <typename Run>
concept BlockRun = requires(Run& run) {
  std::span<const TokenLine>(run.lines);
  { run.pc } -> std::same_as<int&>;
  { run.increment } -> std::same_as<int&>;
  { run.elsePending } -> std::same_as<bool&>;
  { run.stopped } -> std::same_as<bool&>;
  { *run.scope } -> std::same_as<VariableScope&>;
  { PollsKeys(run) } -> std::same_as<bool>;
};

template <BlockRun Run>
const TokenLine& LineAtPc(const Run& run) {
  return run.lines[static_cast<std::size_t>(run.pc)];
}

template <BlockRun Run>
int LineCount(const Run& run) {
  return static_cast<int>(std::size(run.lines));
}

// Pushes frame onto stack, stamped with its place among the pushes of all three stacks. A
// full stack takes nothing and stops the run; that is only reached when the report of the
// tenth level did not stop it already.
template <BlockRun Run, typename Settings, typename Frame>
bool PushFrame(Run& run, BlockStacks<Settings>& stacks, BoundedStack<Frame>& stack, Frame frame) {
  if (stack.Full()) {
    run.stopped = true;
    return false;
  }
  frame.order = ++stacks.pushes;
  stack.frames[static_cast<std::size_t>(stack.count++)] = frame;
  return true;
}

enum class BlockKind : std::uint8_t { kNone, kFor, kWhile, kCall };

// The stack whose innermost frame ends at pc and was pushed last, so that blocks ending on one
// line (a WHILE that ends a FOR body) close from the inside out. Only frames pushed after the
// first openedAfter pushes take part.
template <typename Settings>
BlockKind BlockEndingAt(const BlockStacks<Settings>& stacks, int pc, std::uint32_t openedAfter = 0) {
  BlockKind found = BlockKind::kNone;
  std::uint32_t order = openedAfter + 1;
  auto consider = [&](const auto& stack, BlockKind kind) {
    if (stack.count == 0) return;
    const auto& top = stack.Top();
    if (top.bodyEnd != pc || top.order < order) return;
    found = kind;
    order = top.order;
  };
  consider(stacks.fors, BlockKind::kFor);
  consider(stacks.whiles, BlockKind::kWhile);
  consider(stacks.calls, BlockKind::kCall);
  return found;
}

enum class BlockEnd : std::uint8_t {
  kNone,      // pc ends no open block (or a key stopped an empty FOR)
  kClosed,    // a loop pass ended (pc may be back at a body start) or a WHILE goes back to its test
  kReturned,  // a call returned: pc is its return line
};

// The end of a FOR pass at pc: the settings of the FOR line come back, the variable takes its
// step, and the body runs again while the variable stays between start and limit. An empty body
// runs no line that could notice a key, so the loop looks itself where the section polls keys:
// even STEP 0 can be interrupted.
template <BlockRun Run, typename Settings>
BlockEnd CloseForPass(Run& run, BoundedStack<ForFrame<Settings>>& fors) {
  const ForFrame<Settings> frame = fors.frames[static_cast<std::size_t>(--fors.count)];
  RestoreSettings(run, frame.saved);
  float& variable = run.scope->letters[static_cast<std::size_t>(frame.variable)];
  variable += frame.step;
  if (Between(frame.start, variable, frame.limit) == 0) return BlockEnd::kClosed;
  run.pc = frame.bodyStart;
  fors.frames[static_cast<std::size_t>(fors.count++)] = frame;  // the same frame, its order kept
  if (frame.bodyStart == frame.bodyEnd && PollsKeys(run) && KeyWaiting()) {
    run.stopped = true;
    return BlockEnd::kNone;
  }
  return BlockEnd::kClosed;
}

// Closes the FOR, WHILE or CALL whose body ends at run.pc, the one opened last first
// (BlockEndingAt); the caller repeats until kNone. A FOR ends a pass (CloseForPass), a WHILE
// goes back to its line to test again, a call puts its settings back and returns.
template <BlockRun Run, typename Settings>
BlockEnd CloseBlockAtPc(Run& run, BlockStacks<Settings>& stacks, std::uint32_t openedAfter = 0) {
  switch (BlockEndingAt(stacks, run.pc, openedAfter)) {
    case BlockKind::kFor: return CloseForPass(run, stacks.fors);
    case BlockKind::kWhile:
      run.pc = stacks.whiles.frames[static_cast<std::size_t>(--stacks.whiles.count)].line;
      return BlockEnd::kClosed;
    case BlockKind::kCall: {
      const CallFrame<Settings> frame = stacks.calls.frames[static_cast<std::size_t>(--stacks.calls.count)];
      RestoreSettings(run, frame.saved);
      run.pc = frame.returnLine;
      return BlockEnd::kReturned;
    }
    case BlockKind::kNone: break;
  }
  return BlockEnd::kNone;
}

// A condition failed on the line at run.pc (IF, ELSE IF, PRINT, MARK): pc goes to the line's
// body end, and an ELSE there with the same indentation as the line becomes pending.
template <BlockRun Run>
void SkipFalseBlock(Run& run) {
  const TokenLine& line = LineAtPc(run);
  run.increment = 0;
  run.pc = BodyEnd(line);
  if (run.pc >= LineCount(run)) return;
  const TokenLine& next = LineAtPc(run);
  if (KindAt(next, 0) == kKeywordElse && Indentation(next) == Indentation(line)) run.elsePending = true;
}

// IF at run.pc with its condition after token start (0, or 1 for ELSE IF): when it holds, a LET
// after the condition makes its assignment through assign(tokens, index of the letter) and the
// block runs; when it fails, the block is skipped (SkipFalseBlock).
template <BlockRun Run, typename Assign>
void RunIf(Run& run, int start, Assign&& assign) {
  const TokenLine& tokens = LineAtPc(run);
  const int after = EvaluateCondition(tokens, *run.scope, start);
  if (run.scope->scratch == 0) return SkipFalseBlock(run);
  if (KindAt(tokens, after) == kKeywordLet) assign(tokens, after + 1);
}

// ELSE at run.pc. Pending: the flag is cleared, ELSE IF runs as IF from token 1, ELSE LET
// assigns from token 2 (assign as for RunIf), the ELSE block runs, and the result is true so
// that the interpreter can act on its own words after ELSE. Not pending: the IF branch ran, so
// the ELSE block is skipped; false.
template <BlockRun Run, typename Assign>
bool RunElse(Run& run, Assign&& assign) {
  const TokenLine& tokens = LineAtPc(run);
  if (!run.elsePending) {
    run.increment = BodyEnd(tokens) - run.pc;
    return false;
  }
  run.elsePending = false;
  const int second = KindAt(tokens, 1);
  if (second == kKeywordIf) RunIf(run, 1, assign);
  if (second == kKeywordLet) assign(tokens, 2);
  return true;
}

// WHILE at run.pc: a holding condition pushes its frame, so that the block runs and the test
// comes again at its end; a failing one skips the block. True when a frame was pushed.
template <BlockRun Run, typename Settings>
bool RunWhile(Run& run, BlockStacks<Settings>& stacks) {
  const TokenLine& tokens = LineAtPc(run);
  EvaluateCondition(tokens, *run.scope, 0);
  if (run.scope->scratch == 0) {
    run.increment = 0;
    run.pc = BodyEnd(tokens);
    return false;
  }
  return PushFrame(run, stacks, stacks.whiles,
                   WhileFrame{static_cast<std::int16_t>(run.pc), static_cast<std::int16_t>(BodyEnd(tokens)), 0});
}

// FOR v = a TO b [STEP s] at run.pc: pushes a frame with saved and the values of a (from token
// 3), b (after TO) and s (after STEP, else 1), then sets v := a in the main scope. True when a
// frame was pushed; a line without its letter does nothing.
template <BlockRun Run, typename Settings>
bool RunFor(Run& run, BlockStacks<Settings>& stacks, const Settings& saved) {
  const TokenLine& tokens = LineAtPc(run);
  if (!IsLetterToken(KindAt(tokens, 1))) return false;
  VariableScope& scope = *run.scope;
  ForFrame<Settings> frame;
  frame.bodyStart = static_cast<std::int16_t>(run.pc + 1);
  frame.bodyEnd = static_cast<std::int16_t>(BodyEnd(tokens));
  frame.variable = static_cast<std::int16_t>(KindAt(tokens, 1) - kTokenLetterA);
  frame.saved = saved;
  int pos = Evaluate(tokens, scope, 3);
  frame.start = scope.result;
  pos = Evaluate(tokens, scope, pos + 1);
  frame.limit = scope.result;
  if (KindAt(tokens, pos) == kKeywordStep) {
    Evaluate(tokens, scope, pos + 1);
    frame.step = scope.result;
  }
  if (!PushFrame(run, stacks, stacks.fors, frame)) return false;
  scope.letters[static_cast<std::size_t>(frame.variable)] = frame.start;
  return true;
}

// CALL at run.pc: pushes the return line (the next one) with saved and the body end of the
// LABEL line, and goes to the LABEL line, which runs as a line without effect before its block.
// An undefined label does nothing (it stops the section before its first line). True when a
// frame was pushed.
template <BlockRun Run, typename Settings>
bool RunCall(Run& run, BlockStacks<Settings>& stacks, const Settings& saved) {
  const int label = BodyEnd(LineAtPc(run));
  if (label >= LineCount(run)) return false;
  CallFrame<Settings> frame;
  frame.returnLine = static_cast<std::int16_t>(run.pc + 1);
  frame.bodyEnd = static_cast<std::int16_t>(BodyEnd(run.lines[static_cast<std::size_t>(label)]));
  frame.saved = saved;
  if (!PushFrame(run, stacks, stacks.calls, frame)) return false;
  run.increment = 0;
  run.pc = label;
  return true;
}

}  // namespace quendix
