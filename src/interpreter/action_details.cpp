// The action details interpreter: drawing settings, the action list, COMPILE and the shared control flow.
#include "interpreter/action_details.h"

#include <algorithm>
#include <cstring>

#include "core/error_channel.h"
#include "interpreter/control_statements.h"
#include "interpreter/depth_statements.h"
#include "interpreter/diagnose.h"
#include "interpreter/drawing_state_check.h"
#include "interpreter/object_part.h"
#include "interpreter/shared_statements.h"
#include "platform/console.h"
#include "script/blocks.h"
#include "script/compiled_section.h"
#include "script/keywords.h"
#include "script/strings.h"

namespace quendix {
namespace {

constexpr const char* kActionContext = "Error in action details";
constexpr int kPartNameLength = 31;
constexpr unsigned char kPartListStopMarker = 0xC4;

bool IsStopMarker(const ObjectPart& part) { return static_cast<unsigned char>(part.name[0]) == kPartListStopMarker; }

// The part name starts with the searched text (compared up to the text's own end).
bool NameStartsWith(const ObjectPart& part, const char* text) {
  const std::size_t length = std::strlen(text);
  return length < part.name.size() && std::memcmp(part.name.data(), text, length) == 0;
}

void UpperCaseText(char* text) {
  for (; *text != '\0'; ++text) *text = UpperAscii(*text);
}

// COMPILE alone: the parts in order up to a stop marker; COMPILE with a text: every part whose
// name starts with it. Parts run at the placement of the action list as it stands now.
void RunCompile(ScriptRun& run, ObjectDocument& document, RenderRun& render) {
  const TokenLine& tokens = run.lines[static_cast<std::size_t>(run.pc)];
  const int partCount = static_cast<int>(document.parts.size());
  if (KindAt(tokens, 1) == kTokenEnd) {
    for (int i = 0; i < partCount && !IsStopMarker(document.parts[static_cast<std::size_t>(i)]); ++i) {
      if (KeyWaiting()) return;
      RunObjectPart(document, i, render);
    }
  } else {
    char name[kPartNameLength + 1] = {};
    BuildString(tokens, *run.scope, name, kPartNameLength, 1);
    bool matched = false;
    for (int i = 0; i < partCount; ++i) {
      if (!NameStartsWith(document.parts[static_cast<std::size_t>(i)], name)) continue;
      matched = true;
      UpperCaseText(name);
      if (!KeyWaiting()) RunObjectPart(document, i, render);
    }
    if (!matched) {
      SystemConfig& config = render.config;
      RaiseError(config.errors, kErrorScript, config.errors.context, "Object part not defined", config.errors.line);
    }
  }
  // A part that ran took over the error fields; the checks after this statement are the action's.
  if (PendingErrorCode() < 0) {
    render.config.errors.context = kActionContext;
    render.config.errors.line = static_cast<std::int16_t>(run.pc);
  }
}

// One line of the action details, by its first token; other first tokens make a line without effect.
void ExecuteActionLine(ScriptRun& run, ObjectDocument& document, RenderRun& render) {
  if (RunSharedStatement(run)) return;
  VariableScope& scope = *run.scope;
  const TokenLine& tokens = run.lines[static_cast<std::size_t>(run.pc)];
  switch (tokens[0].kind) {
    case kKeywordQuality: render.drawing.quality = ValueAt(tokens, scope, 1); return;
    case kKeywordCompile: return RunCompile(run, document, render);
    case kKeywordDiagnose:
      return RunDiagnose(render.drawing.colour, DiagnoseKind::kActionDetails, scope, tokens,
                         DiagnoseView{render.buffers.picture, render.buffers.lastPlotted},
                         render.diagnoseSkip);
    case kKeywordGapfill: return RunGapfill(render.buffers);
    default: return;
  }
}

}  // namespace

void LoadDrawingState(const SystemConfig& config, DrawingState& drawing) {
  drawing.drawingMode = static_cast<std::int16_t>(SettingNumber(config.settings, kSettingDrawMode));
  drawing.colour = static_cast<std::int16_t>(SettingNumber(config.settings, kSettingObjectColor));
  drawing.luster = static_cast<std::int16_t>(SettingNumber(config.settings, kSettingObjectLuster));
  drawing.quality = static_cast<float>(SettingReal(config.settings, kSettingObjectQuality));
  drawing.wireFlag = SettingIsYes(config.settings, kSettingWireMode) ? 1 : 0;
  drawing.fastFlag = SettingIsYes(config.settings, kSettingFastMode) ? 1 : 0;
}

void RunActionDetails(std::span<TokenLine> lines, ObjectDocument& document, RenderRun& render) {
  SystemConfig& config = render.config;
  std::unique_ptr<VariableScope> scope = CreateScope(&render.globals);
  std::unique_ptr<ScriptStacks> stacks = AllocateScriptStacks();
  if (!scope || !stacks) return;
  scope->picture = render.buffers.picture;
  render.actionPositions.first = 0;
  render.actionPositions.count = 0;
  // An undefined label is reported as an error of the action details, and stops them before
  // the settings are even looked at.
  config.errors.context = kActionContext;
  ResolveBlocks(lines, config);
  if (KeyWaiting()) return;
  const std::unique_ptr<CompiledSection> compiled = CompileSection(lines);
  scope->compiled = compiled.get();
  render.diagnoseSkip = false;
  LoadDrawingState(config, render.drawing);
  config.errors.line = -1;
  config.errors.context = "Configuration error";
  CheckDrawingState(config, render.drawing, *scope, render.actionPositions, *stacks);

  ScriptRun run;
  run.lines = lines;
  run.interpreter = Interpreter::kActionDetails;
  run.config = &config;
  run.scope = scope.get();
  run.list = &render.actionPositions;
  run.stacks = stacks.get();
  run.drawing = &render.drawing;
  run.colour = &render.drawing.colour;
  run.luster = &render.drawing.luster;
  const int lineCount = static_cast<int>(lines.size());
  while (run.pc < lineCount && !KeyWaiting()) {
    config.errors.context = kActionContext;
    config.errors.line = static_cast<std::int16_t>(run.pc);
    run.increment = 1;
    ExecuteActionLine(run, document, render);
    if (run.stopped) break;
    CheckDrawingState(config, render.drawing, *scope, render.actionPositions, *stacks);
    run.pc += run.increment;
    while (CloseBlockAtPc(run, *stacks) != BlockEnd::kNone) {
    }
    if (run.stopped) break;
  }
}

}  // namespace quendix
