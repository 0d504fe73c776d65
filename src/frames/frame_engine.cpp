// RunFrameDetails: the frame script's main loop, its control statements and the statement dispatch.
#include "frames/frame_engine.h"

#include <algorithm>

#include "core/error_channel.h"
#include "interpreter/control_flow.h"
#include "frames/frame_run.h"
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

// LET after IF or ELSE: a plain assignment, frame scripts have no neighbour scopes.
auto Assignment(FrameRun& run) {
  return [&run](const TokenLine& tokens, int index) { AssignVariable(tokens, *run.scope, index); };
}

void ExecuteLine(FrameRun& run, const TokenLine& tokens) {
  VariableScope& scope = *run.scope;
  const int kind = KindAt(tokens, 0);
  if (IsLetterToken(kind)) {
    AssignVariable(tokens, scope, 0);
    return;
  }
  switch (kind) {
    case kKeywordIf: RunIf(run, 0, Assignment(run)); break;
    case kKeywordElse: RunElse(run, Assignment(run)); break;  // after ELSE only IF and LET are acted on
    // The tenth level of FOR and of WHILE is refused at once, both as "Too many nested loops".
    case kKeywordWhile:
      RunWhile(run, run.stacks);
      if (run.stacks.whiles.Full()) FailFrameRun(run, kTooManyLoops);
      break;
    case kKeywordFor:
      RunFor(run, run.stacks, NoSettings{});
      if (run.stacks.fors.Full()) FailFrameRun(run, kTooManyLoops);
      break;
    case kKeywordCall: RunCall(run, run.stacks, NoSettings{}); break;
    case kKeywordEnd: run.stopped = true; break;
    case kKeywordText: ExecuteText(tokens, scope, run.text); break;
    case kKeywordPrint:
      ExecutePrint(tokens, scope, run.text, run.config.glyphSlots);
      if (scope.scratch == 0) SkipFalseBlock(run);
      break;
    case kKeywordMark:
      ExecuteMark(tokens, scope);
      if (scope.scratch == 0) SkipFalseBlock(run);
      break;
    case kKeywordPixel:
      if (!ExecutePixel(tokens, scope, run.picture, run.config)) run.stopped = true;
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

// The checks after the line at index line, first failing one only; true when the run stops
// here. A false IF, PRINT or MARK and a CALL move pc while they run; what they leave is
// reported at their own line.
bool StopsAfterLine(FrameRun& run, int line) {
  if (run.stopped) return true;
  const VariableScope& scope = *run.scope;
  const char* message = scope.errorMessage != nullptr ? scope.errorMessage : "";
  const char* context = scope.mathErrors != 0 ? "Maths error" : scope.stringErrors != 0 ? "String error" : nullptr;
  if (context != nullptr) {
    RaiseError(run.config.errors, kErrorScript, context, message, line);
    run.pc = line;
    return true;
  }
  if (run.stacks.calls.Full()) {
    RaiseError(run.config.errors, kErrorFailure, kTooManyCalls, "", line);
    run.pc = line;
    return true;
  }
  if (PollsKeys(run)) return KeyWaiting();
  PumpFrontend();  // FAST reads no key, but the screen is still shown as it changes
  return false;
}

void RunLines(FrameRun& run) {
  while (run.pc < LineCount(run)) {
    if (PendingErrorCode() < 0) run.config.errors.line = static_cast<std::int16_t>(run.pc);
    run.increment = 1;
    const int line = run.pc;
    ExecuteLine(run, run.lines[run.pc]);
    if (StopsAfterLine(run, line)) return;
    run.pc += run.increment;
    while (CloseBlockAtPc(run, run.stacks) != BlockEnd::kNone) {
    }
    if (run.stopped) return;
  }
}

}  // namespace

ColorChart& SystemChart(FrameRun& run) {
  if (!run.config.colours.colorChart) run.config.colours.colorChart = std::make_unique<ColorChart>();
  return *run.config.colours.colorChart;
}

void FailFrameRun(FrameRun& run, const char* context) {
  RaiseError(run.config.errors, kErrorFailure, context, "", run.pc);
  run.stopped = true;
}

bool ExpressionsFailed(const FrameRun& run) { return run.scope->mathErrors != 0 || run.scope->stringErrors != 0; }

float EvaluateAt(FrameRun& run, const TokenLine& tokens, int index, int& next) {
  next = Evaluate(tokens, *run.scope, index);
  return run.scope->result;
}

int RunFrameDetails(SystemConfig& config, const ScriptLines& lines, const FrameEngineHooks& hooks,
                    std::uint8_t* picture) {
  SeedRandom(1);
  FrameRun run{.config = config, .hooks = hooks, .picture = picture};
  SetGraphicsMode(SystemChart(run));
  std::fill(picture, picture + kGraphicsMemoryBytes, std::uint8_t{0});
  config.errors.context = kFrameContext;
  run.colour = SettingNumber(config.settings, kSettingObjectColor);
  run.scope = CreateScope(nullptr);
  if (run.scope) run.scope->picture = picture;
  if (run.scope && TokenizeLines(run, lines)) {
    ResolveBlocks(run.lines, config);
    const std::unique_ptr<CompiledSection> compiled = CompileSection(run.lines);
    run.scope->compiled = compiled.get();
    // An undefined label is reported before any line runs: a CALL of it has nowhere to go.
    if (PendingErrorCode() < 0) RunLines(run);
  }
  if (PendingErrorCode() < 0) config.errors.line = static_cast<std::int16_t>(run.pc);
  return std::max(PendingErrorCode(), 0);
}

}  // namespace quendix
