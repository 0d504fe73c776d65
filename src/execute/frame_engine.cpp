// RunFrameDetails: the frame script's main loop, its control statements and the statement dispatch.
#include "execute/frame_engine.h"

#include <algorithm>

#include "core/error_channel.h"
#include "execute/conditions.h"
#include "execute/frame_run.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "script/assignment.h"
#include "script/blocks.h"
#include "script/compiled_section.h"
#include "script/data_files.h"
#include "script/evaluator.h"
#include "script/keywords.h"
#include "script/random_generator.h"
#include "script/tokenizer.h"
#include "vga/graphics_mode.h"

namespace quendix {
namespace {

constexpr const char* kFrameContext = "Error in frame editor details";
constexpr const char* kTooManyLoops = "Too many nested loops";
constexpr const char* kTooManyCalls = "Too many nested calls";

// Copies and tokenizes the lines; false when memory ran out (19 is then pending).
bool TokenizeLines(FrameRun& run, const ScriptLines& lines) {
  const std::size_t count = std::min<std::size_t>(lines.size(), kMaxFrameLines);
  run.texts.reserve(count);
  run.lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<char>& text = run.texts.emplace_back(lines[i].begin(), lines[i].end());
    text.push_back('\0');
    std::optional<TokenLine> tokens = TokenizeLine(text.data());
    if (!tokens) return false;
    run.lines.push_back(std::move(*tokens));
  }
  return true;
}

int LineCount(const FrameRun& run) { return static_cast<int>(run.lines.size()); }

template <typename Frame>
bool Push(FrameRun& run, ScriptFrameStack<Frame>& stack, Frame frame) {
  if (stack.count == kFrameStackDepth) return false;
  frame.order = ++run.pushes;
  stack.frames[stack.count++] = frame;
  return true;
}

// A false condition: the block is skipped, and an ELSE right after it at the same
// indentation is taken.
void SkipBlock(FrameRun& run, const TokenLine& tokens) {
  const int end = BodyEnd(tokens);
  run.increment = 0;
  run.pc = end;
  if (end < LineCount(run) && KindAt(run.lines[end], 0) == kKeywordElse &&
      Indentation(run.lines[end]) == Indentation(tokens)) {
    run.elsePending = true;
  }
}

// IF, or the IF of ELSE IF when start is 1: a true condition runs the LET after it and the block.
void RunIf(FrameRun& run, const TokenLine& tokens, int start) {
  const int after = EvaluateCondition(tokens, *run.scope, start);
  if (run.scope->scratch == 0) {
    SkipBlock(run, tokens);
  } else if (KindAt(tokens, after) == kKeywordLet) {
    AssignVariable(tokens, *run.scope, after + 1);
  }
}

void RunElse(FrameRun& run, const TokenLine& tokens) {
  if (!run.elsePending) {
    run.increment = BodyEnd(tokens) - run.pc;  // the IF branch ran: skip this one
    return;
  }
  run.elsePending = false;
  const int second = KindAt(tokens, 1);
  if (second == kKeywordIf) RunIf(run, tokens, 1);
  if (second == kKeywordLet) AssignVariable(tokens, *run.scope, 2);
}

void RunWhile(FrameRun& run, const TokenLine& tokens) {
  EvaluateCondition(tokens, *run.scope, 0);
  if (run.scope->scratch == 0) {
    run.increment = 0;
    run.pc = BodyEnd(tokens);
    return;
  }
  Push(run, run.whiles, ScriptWhileFrame{.line = run.pc, .bodyEnd = BodyEnd(tokens)});
  if (run.whiles.count == kFrameStackDepth) FailFrameRun(run, kTooManyLoops);
}

// FOR v = a TO b [STEP s]
void RunFor(FrameRun& run, const TokenLine& tokens) {
  if (!IsLetterToken(KindAt(tokens, 1))) return;  // not a FOR line the checker passes
  int to = 0, after = 0, end = 0;
  ScriptForFrame frame{.bodyStart = run.pc + 1, .bodyEnd = BodyEnd(tokens), .variable = KindAt(tokens, 1) - kTokenLetterA};
  frame.start = EvaluateAt(run, tokens, 3, to);
  frame.limit = EvaluateAt(run, tokens, to + 1, after);
  if (KindAt(tokens, after) == kKeywordStep) frame.step = EvaluateAt(run, tokens, after + 1, end);
  Push(run, run.fors, frame);
  run.scope->letters[frame.variable] = frame.start;
  if (run.fors.count == kFrameStackDepth) FailFrameRun(run, kTooManyLoops);
}

void RunCall(FrameRun& run, const TokenLine& tokens) {
  const int label = BodyEnd(tokens);  // the resolver stored the LABEL line here
  if (label < 0 || label >= LineCount(run)) return;
  Push(run, run.calls, ScriptCallFrame{.returnLine = run.pc + 1, .bodyEnd = BodyEnd(run.lines[label])});
  run.increment = 0;
  run.pc = label;
}

void ExecuteLine(FrameRun& run, const TokenLine& tokens) {
  VariableScope& scope = *run.scope;
  const int kind = KindAt(tokens, 0);
  if (IsLetterToken(kind)) {
    AssignVariable(tokens, scope, 0);
    return;
  }
  switch (kind) {
    case kKeywordIf: RunIf(run, tokens, 0); break;
    case kKeywordElse: RunElse(run, tokens); break;
    case kKeywordWhile: RunWhile(run, tokens); break;
    case kKeywordFor: RunFor(run, tokens); break;
    case kKeywordCall: RunCall(run, tokens); break;
    case kKeywordEnd: run.stopped = true; break;
    case kKeywordText: ExecuteText(tokens, scope, run.text); break;
    case kKeywordPrint:
      ExecutePrint(tokens, scope, run.text, run.config.glyphSlots);
      if (scope.scratch == 0) SkipBlock(run, tokens);
      break;
    case kKeywordMark:
      ExecuteMark(tokens, scope);
      if (scope.scratch == 0) SkipBlock(run, tokens);
      break;
    case kKeywordPixel:
      if (!ExecutePixel(tokens, scope, TheDisplay().graphics.data(), run.config)) run.stopped = true;
      break;
    case kKeywordFloat:
    case kKeywordChar: DeclareArray(tokens, scope, run.config, 0); break;
    case kKeywordRead: ReadDataFile(tokens, scope, run.config); break;
    case kKeywordWrite: WriteDataFile(tokens, scope, run.config); break;
    case kKeywordDiagnose: RunDiagnoseStatement(run, tokens); break;
    case kKeywordScreen: RunScreenStatement(run, tokens); break;
    case kKeywordFast: run.fast = true; break;
    case kKeywordNormal: run.fast = false; break;
    case kKeywordLoad: RunLoadStatement(run, tokens, false); break;
    case kKeywordOverlay: RunLoadStatement(run, tokens, true); break;
    case kKeywordSave: RunSaveStatement(run, tokens); break;
    case kKeywordDelete: RunDeleteStatement(run, tokens); break;
    case kKeywordChange: RunChangeStatement(run, tokens); break;
    case kKeywordFilter: RunFilterStatement(run, tokens); break;
    case kKeywordMove: RunMoveStatement(run, tokens); break;
    case kKeywordLoadchart: RunLoadChartStatement(run, tokens); break;
    case kKeywordSavechart: RunSaveChartStatement(run); break;
    case kKeywordColorchart: RunColorChartStatement(run, tokens); break;
    case kKeywordChart: RunChartStatement(run, tokens); break;
    case kKeywordMouse: RunMouseStatement(run, tokens); break;
    default: break;  // LABEL, comments, and what frame scripts do not know (SET, globals, ...)
  }
}

// The checks after a line, first failing one only; true when the run stops here.
bool StopsAfterLine(FrameRun& run) {
  if (run.stopped) return true;
  const VariableScope& scope = *run.scope;
  const char* message = scope.errorMessage != nullptr ? scope.errorMessage : "";
  const char* context = scope.mathErrors != 0 ? "Maths error" : scope.stringErrors != 0 ? "String error" : nullptr;
  if (context != nullptr) {
    RaiseError(run.config, kErrorScript, context, message, run.pc);
    return true;
  }
  if (run.calls.count == kFrameStackDepth) {
    RaiseError(run.config, kErrorFailure, kTooManyCalls, "", run.pc);
    return true;
  }
  if (!run.fast) return KeyWaiting();
  PumpFrontend();  // FAST reads no key, but the screen is still shown as it changes
  return false;
}

// Which stack's innermost frame ends at pc, the latest pushed first; 0 none, 1 FOR, 2 WHILE, 3 CALL.
int BlockEndingHere(const FrameRun& run) {
  int found = 0;
  std::uint32_t order = 0;
  auto consider = [&](const auto* top, int which) {
    if (top != nullptr && top->bodyEnd == run.pc && top->order >= order) {
      found = which;
      order = top->order;
    }
  };
  consider(run.fors.Top(), 1);
  consider(run.whiles.Top(), 2);
  consider(run.calls.Top(), 3);
  return found;
}

// At the end of a block: a FOR loops while its variable stays in range, a WHILE tests its
// condition again, a subroutine returns. False when a key stopped a FOR with an empty body.
bool CloseBlocks(FrameRun& run) {
  for (int block = BlockEndingHere(run); block != 0; block = BlockEndingHere(run)) {
    if (block == 1) {
      ScriptForFrame& frame = run.fors.frames[--run.fors.count];
      float& variable = run.scope->letters[frame.variable];
      variable += frame.step;
      if (Between(frame.start, variable, frame.limit) != 0) {
        run.pc = frame.bodyStart;
        ++run.fors.count;  // the same frame again, keeping its place among the others
        // An empty body runs no line that would look at the keyboard, so the loop does.
        if (frame.bodyStart == frame.bodyEnd && !run.fast && KeyWaiting()) return false;
      }
    } else if (block == 2) {
      run.pc = run.whiles.frames[--run.whiles.count].line;
    } else {
      run.pc = run.calls.frames[--run.calls.count].returnLine;
    }
  }
  return true;
}

void RunLines(FrameRun& run) {
  while (run.pc < LineCount(run)) {
    if (PendingErrorCode() < 0) run.config.errorLine = static_cast<std::int16_t>(run.pc);
    run.increment = 1;
    ExecuteLine(run, run.lines[run.pc]);
    if (StopsAfterLine(run)) return;
    run.pc += run.increment;
    if (!CloseBlocks(run)) return;
  }
}

}  // namespace

ColorChart& SystemChart(FrameRun& run) {
  if (!run.config.colorChart) run.config.colorChart = std::make_unique<ColorChart>();
  return *run.config.colorChart;
}

void FailFrameRun(FrameRun& run, const char* context) {
  RaiseError(run.config, kErrorFailure, context, "", run.pc);
  run.stopped = true;
}

bool ExpressionsFailed(const FrameRun& run) { return run.scope->mathErrors != 0 || run.scope->stringErrors != 0; }

float EvaluateAt(FrameRun& run, const TokenLine& tokens, int index, int& next) {
  next = Evaluate(tokens, *run.scope, index);
  return run.scope->result;
}

int RunFrameDetails(SystemConfig& config, const ScriptLines& lines, const FrameEngineHooks& hooks) {
  SeedRandom(1);
  FrameRun run{.config = config, .hooks = hooks};
  SetGraphicsMode(SystemChart(run));
  ClearGraphicsScreen(0);
  config.errorContext = kFrameContext;
  run.colour = SettingNumber(config, kSettingObjectColor);
  run.scope = CreateScope(nullptr);
  if (run.scope && TokenizeLines(run, lines)) {
    ResolveBlocks(run.lines, config);
    const std::unique_ptr<CompiledSection> compiled = CompileSection(run.lines);
    run.scope->compiled = compiled.get();
    // An undefined label is reported before any line runs: a CALL of it has nowhere to go.
    if (PendingErrorCode() < 0) RunLines(run);
  }
  if (PendingErrorCode() < 0) config.errorLine = static_cast<std::int16_t>(run.pc);
  return std::max(PendingErrorCode(), 0);
}

}  // namespace quendix
