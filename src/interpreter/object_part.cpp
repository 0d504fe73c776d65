// The object part interpreter: its statements, its own checks and its polling rule.
#include "interpreter/object_part.h"

#include <cmath>
#include <new>
#include <string>

#include "core/error_channel.h"
#include "interpreter/control_statements.h"
#include "interpreter/depth_statements.h"
#include "interpreter/diagnose.h"
#include "interpreter/direct_primitives.h"
#include "interpreter/draw_loops.h"
#include "interpreter/drawing_state_check.h"
#include "interpreter/section_tokens.h"
#include "interpreter/shared_statements.h"
#include "interpreter/solid_primitives.h"
#include "interpreter/text_statements.h"
#include "interpreter/transform_statements.h"
#include "platform/console.h"
#include "script/blocks.h"
#include "script/compiled_section.h"
#include "script/keywords.h"

namespace quendix {
namespace {

constexpr std::uint8_t kMaxCombinedDrawLoops = 3;

bool IsCircularLoop(int kind) { return kind == kKeywordDisk || kind == kKeywordCylinder || kind == kKeywordSphere; }

// QUALITY in a part: its own quality; growth base, growth slope and distance bias follow it (the
// bias without the 0.01 of a part's start), the raster step keeps the value of the start.
void SetPartQuality(ObjectPartRun& part, float quality) {
  part.quality = quality;
  const float fraction = quality / 10.0f;
  const float t = 0.5f * std::pow(fraction, 0.32f);
  part.params.growthBase = 0.5f + t;
  part.params.growthSlope = 0.5f - t;
  part.params.distanceBias = std::pow(fraction, 2.4f);
}

bool AtDrawGroupEnd(const ObjectPartRun& part) {
  return part.script.pc == part.draw.groupBodyEnd && DrawLoopsActive(part.draw);
}

// One line of the part, by its first token. Lines of statements the part does not know have no effect.
void ExecutePartLine(ObjectPartRun& part) {
  ScriptRun& run = part.script;
  if (RunSharedStatement(run)) return;
  RenderRun& render = *part.render;
  VariableScope& scope = *run.scope;
  const TokenLine& tokens = run.lines[static_cast<std::size_t>(run.pc)];
  switch (tokens[0].kind) {
    case kKeywordConvert: return RunConvert(tokens, scope, part.own, *part.action, render.view);
    case kKeywordCompass: return RunCompass(tokens, scope, render.view);
    case kKeywordDistance: return RunDistance(tokens, scope, render.buffers);
    case kKeywordZbuffer: return RunZbuffer(tokens, scope, render.view, render.buffers);
    case kKeywordPolygon: return RunPolygon(part, tokens);
    case kKeywordPlot: return RunPlot(part, tokens);
    case kKeywordQuality: return SetPartQuality(part, ValueAt(tokens, scope, 1));
    case kKeywordDiagnose:
      return RunDiagnose(run.drawing->colour, DiagnoseKind::kObjectPart, scope, tokens,
                         DiagnoseView{render.buffers.picture, render.buffers.lastPlotted},
                         render.diagnoseSkip);
    case kKeywordDraw: return RunDraw(part, tokens);
    case kKeywordDisk: return RunDisk(part, tokens);
    case kKeywordCylinder: return RunCylinder(part, tokens);
    case kKeywordSphere: return RunSphere(part, tokens);
    case kKeywordRadial: return RunRadial(part, tokens);
    case kKeywordText: return ExecuteText(tokens, scope, part.text);
    case kKeywordPrint:
      ExecutePrint(tokens, scope, part.text, run.config->glyphSlots);
      if (scope.scratch == 0) SkipFalseBlock(run);
      return;
    case kKeywordMark:
      ExecuteMark(tokens, scope);
      if (scope.scratch == 0) SkipFalseBlock(run);
      return;
    case kKeywordPixel: ExecutePixel(tokens, scope, render.buffers.picture, *run.config); return;
    default: return;
  }
}

void CloseBlocks(ObjectPartRun& part) {
  while (true) {
    const BlockEnd closed = CloseBlockAtPc(part.script, *part.stacks);
    if (closed == BlockEnd::kNone) return;
    if (closed == BlockEnd::kReturned && AtDrawGroupEnd(part)) StepDrawLoops(part);
  }
}

// A FOR, WHILE or CALL opened inside the body of the sampling loop that ends on the same line
// belongs to one sample: it runs to its end before the loop takes the next sample, otherwise its
// frame would stay behind at every sample.
void CloseBlocksOfTheSample(ObjectPartRun& part) {
  if (!AtDrawGroupEnd(part)) return;
  BlockEnd closed = BlockEnd::kClosed;
  while (closed != BlockEnd::kNone && !part.script.stopped) {
    closed = CloseBlockAtPc(part.script, *part.stacks, part.draw.bodyPushes);
  }
}

// The stop rule after a statement's checks: a waiting key or code, or with the fast flag set only
// a counted maths error of the main scope.
bool StopsAfterStatement(const ObjectPartRun& part) {
  if (PollsKeys(part.script)) return KeyWaiting();
  return part.script.scope->mathErrors != 0;
}

void InterpretLines(ObjectPartRun& part) {
  ScriptRun& run = part.script;
  const int lineCount = static_cast<int>(run.lines.size());
  while (run.pc < lineCount) {
    run.increment = 1;
    // A false IF, PRINT or MARK and a CALL move pc while they run; an error they leave is
    // reported at their own line.
    const int line = run.pc;
    ExecutePartLine(part);
    if (run.stopped) break;
    CheckDrawingState(*run.config, *run.drawing, *run.scope, part.own, *run.stacks);
    CheckObjectPartState(part);
    if (StopsAfterStatement(part)) {
      run.pc = line;
      break;
    }
    run.pc += run.increment;
    CloseBlocksOfTheSample(part);
    if (run.stopped) break;
    if (AtDrawGroupEnd(part)) StepDrawLoops(part);
    CloseBlocks(part);
    if (run.stopped) break;
  }
  run.config->errors.line = static_cast<std::int16_t>(run.pc);
}

// The scopes, stacks and settings of a part's start; false when memory ran out (code raised).
bool StartPart(ObjectPartRun& part, RenderRun& render, std::span<TokenLine> lines) {
  for (std::unique_ptr<VariableScope>& scope : part.scopes) {
    scope = CreateScope(&render.globals);
    if (!scope) return false;
    scope->picture = render.buffers.picture;
  }
  part.stacks = AllocateScriptStacks();
  if (!part.stacks) return false;
  SystemConfig& config = render.config;
  part.render = &render;
  part.action = &render.actionPositions;
  part.neighbours.scopes = {part.scopes[1].get(), part.scopes[2].get(), part.scopes[3].get()};
  part.pair = ColourAndLuster{render.drawing.colour, render.drawing.luster};
  part.quality = render.drawing.quality;
  part.params = MakeRenderParams(render.view, part.quality);
  ScriptRun& run = part.script;
  run.lines = lines;
  run.interpreter = Interpreter::kObjectPart;
  run.config = &config;
  run.drawing = &render.drawing;
  run.scope = part.scopes[0].get();
  run.list = &part.own;
  run.stacks = part.stacks.get();
  run.colour = &part.pair.colour;
  run.luster = &part.pair.luster;
  run.neighbours = &part.neighbours;
  render.diagnoseSkip = false;
  config.errors.line = -1;
  return true;
}

std::string PartContext(const ObjectPart& part) {
  std::string context = "Error in object part ";
  context += FieldText(part.name);
  return context;
}

}  // namespace

void ResolveDrawLoops(SystemConfig& config, std::span<TokenLine> lines) {
  std::uint8_t rank = 0;
  int lastBodyEnd = -1;
  for (std::size_t i = lines.size(); i-- > 0;) {
    TokenLine& line = lines[i];
    const int kind = line[0].kind;
    if ((!IsCircularLoop(kind) && kind != kKeywordDraw) || line.size() < 3) continue;
    const int bodyEnd = FindBodyEnd(lines, i);
    line[2].blanks = static_cast<std::uint8_t>(bodyEnd);
    if (kind != kKeywordDraw) continue;
    if (bodyEnd != lastBodyEnd) rank = 0;
    line[1].blanks = rank;
    ++rank;
    if (rank > kMaxCombinedDrawLoops) {
      RaiseError(config.errors, kErrorScript, config.errors.context, "More than three combined draw loops", static_cast<int>(i));
    }
    lastBodyEnd = bodyEnd;
  }
}

int CheckObjectPartState(ObjectPartRun& part) {
  const char* detail = nullptr;
  const bool drawGroup = part.draw.drawActive[0] || part.draw.drawActive[1] || part.draw.drawActive[2];
  if (part.draw.circularCount > 0 && drawGroup) {
    detail = "Circular loop mixed with draw loop";
  } else if (part.draw.circularCount > 1) {
    detail = "Circular loops in conflict";
  } else if (part.pair.colour < 0 || part.pair.colour > 255) {
    detail = "Color 0 to 255";
  } else if (!(part.quality >= 0.0f && part.quality < 10.0f)) {
    detail = "Quality 0 to 10";
  } else if (part.pair.luster < 0 || part.pair.luster > 2) {
    detail = "Luster 0 to 2";
  }
  if (detail == nullptr) return 0;
  ++part.script.scope->mathErrors;
  SystemConfig& config = *part.script.config;
  return RaiseError(config.errors, kErrorScript, config.errors.context, detail, config.errors.line);
}

void RunObjectPart(ObjectDocument& document, int index, RenderRun& run) {
  SystemConfig& config = run.config;
  ObjectPart& part = document.parts[static_cast<std::size_t>(index)];
  config.errors.context = PartContext(part);
  std::vector<TokenLine> lines = TokenizeSection(part.lines);
  if (KeyWaiting()) return;
  ResolveBlocks(lines, config);
  ResolveDrawLoops(config, lines);
  if (KeyWaiting()) return;
  std::unique_ptr<ObjectPartRun> state(new (std::nothrow) ObjectPartRun);
  if (!state) {
    RaiseError(kErrorOutOfMemory);
    return;
  }
  if (!StartPart(*state, run, lines)) return;
  // The four scopes evaluate the same lines: one compiled section serves them all.
  const std::unique_ptr<CompiledSection> compiled = CompileSection(lines);
  for (std::unique_ptr<VariableScope>& scope : state->scopes) scope->compiled = compiled.get();
  InterpretLines(*state);
}

}  // namespace quendix
