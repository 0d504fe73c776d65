// The camera details: the buffer clears, the camera list, FOCUS, ASPECT, SCREEN and the scales.
#include "interpreter/camera_details.h"

#include <cmath>
#include <cstring>

#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "interpreter/control_statements.h"
#include "interpreter/shared_statements.h"
#include "interpreter/transform_statements.h"
#include "platform/console.h"
#include "script/assignment.h"
#include "script/blocks.h"
#include "script/compiled_section.h"
#include "script/keywords.h"

namespace quendix {
namespace {

// Upper bound of FOCUS in radians, the 180 degrees of its message; half of it is a right angle,
// where the tangent in SetProjectionScales has no finite value.
constexpr double kPi = 3.141592653589793;

// Collects FOCUS and ASPECT while the lines run; the view gets its scales once, after the loop, so
// the last value of each counts.
struct Lens {
  float focus = kDefaultFocus;
  float aspect = kDefaultAspect;
};

// Only the low byte of the truncated colour is written, so 257 fills with 1 and -1 with 255.
void FillPicture(RenderBuffers& buffers, float colour) {
  std::memset(buffers.picture, TruncateToInt16(colour) & 0xFF, kRenderPixels);
}

// Context and line come from config.errors, so both must be set before a line can fail; a null
// detail becomes an empty text.
void RaiseCameraError(SystemConfig& config, int code, const char* detail) {
  RaiseError(config.errors, code, config.errors.context, detail != nullptr ? detail : "", config.errors.line);
}

// Runs the one line at run.pc. IF and ELSE may change pc or increment to skip a block; the other
// statements leave the step to the next line alone.
void ExecuteCameraLine(ScriptRun& run, CameraView& view, Lens& lens, RenderBuffers& buffers) {
  VariableScope& scope = *run.scope;
  SystemConfig& config = *run.config;
  const TokenLine& tokens = run.lines[static_cast<std::size_t>(run.pc)];
  const int kind = tokens[0].kind;
  if (IsLetterToken(kind)) {
    scope.letters[static_cast<std::size_t>(kind - kTokenLetterA)] = ValueAt(tokens, scope, 2);
    return;
  }
  switch (kind) {
    case kTokenName: return AssignGlobal(tokens, scope);
    case kKeywordSet: return SetGlobal(tokens, scope);
    case kKeywordIf: return RunIfLine(run, 0);
    case kKeywordElse: return RunElseLine(run);
    case kKeywordShift: return RunShift(tokens, scope, view.camera);
    case kKeywordRotate: return RunRotate(tokens, scope, view.camera);
    case kKeywordPosition: return RunPosition(tokens, scope, view.camera);
    case kKeywordDirection: return RunDirection(tokens, scope, view.camera);
    case kKeywordPolar: return RunPolar(tokens, scope, view.camera);
    case kKeywordDisplace: return RunDisplace(tokens, scope, view.camera);
    case kKeywordFocus:
      lens.focus = ValueAt(tokens, scope, 1);
      // The negated test also rejects NaN, which would pass a check written as two out-of-range
      // comparisons.
      if (!(lens.focus > 0.0 && lens.focus < kPi)) RaiseCameraError(config, kErrorScript, "Focus 0 to 180\xF8");
      return;
    case kKeywordAspect:
      lens.aspect = ValueAt(tokens, scope, 1);
      if (!(lens.aspect > 0.0f)) RaiseCameraError(config, kErrorScript, "Aspect ratio minimum 0");
      return;
    case kKeywordScreen: return FillPicture(buffers, ValueAt(tokens, scope, 1));
    default: return;
  }
}

// After each line: a counted maths error, else a full camera list.
void CheckCameraLine(SystemConfig& config, const VariableScope& scope, const CameraView& view) {
  // The maths error is tested first and hides a full list on the same line. The list is reported
  // as soon as its last entry is taken, not at the first entry beyond it.
  if (scope.mathErrors != 0) {
    RaiseCameraError(config, kErrorScriptMath, scope.errorMessage);
  } else if (view.camera.count >= kPositionListEntries) {
    RaiseCameraError(config, kErrorScript, "Position list overflow");
  }
}

}  // namespace

// With the default lens, tan(0.3) is about 0.3093, so hs is about 517.2 and vs about 413.8. A
// focus of 0 would divide by zero, hence the range check on FOCUS.
void SetProjectionScales(CameraView& view, float focus, float aspect) {
  const double t = std::tan(0.5 * static_cast<double>(focus));
  view.hs = static_cast<float>(160.0 / t);
  view.vs = static_cast<float>(static_cast<double>(aspect) * 160.0 / t);
}

void RunCameraDetails(CameraView& view, std::span<TokenLine> lines, SystemConfig& config, RenderBuffers& buffers,
                      GlobalTable& globals) {
  Lens lens;
  config.errors.context = "Error in camera details";
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  if (!scope) return;
  view.camera.first = 0;
  view.camera.count = 0;
  FillPicture(buffers, 0.0f);
  // Must precede the loop: IF and ELSE skip their blocks by the body ends of the lines.
  ResolveBlocks(lines, config);
  const std::unique_ptr<CompiledSection> compiled = CompileSection(lines);
  // The scope gets only a plain pointer; the local compiled owns the section and must live until
  // the last line has run.
  scope->compiled = compiled.get();
  ClearRenderBuffers(buffers);
  config.errors.line = -1;

  // The camera takes IF and ELSE from the shared rules; its colour and stacks are never used.
  UnusedRunFields unused;
  ScriptRun run = DetailsRun(lines, config, *scope, unused);
  run.list = &view.camera;
  const int lineCount = static_cast<int>(lines.size());
  while (run.pc < lineCount && !KeyWaiting()) {
    config.errors.line = static_cast<std::int16_t>(run.pc);
    run.increment = 1;
    ExecuteCameraLine(run, view, lens, buffers);
    CheckCameraLine(config, *scope, view);
    run.pc += run.increment;
  }
  // A rejected focus never reaches the division: the render stops on the pending code.
  if (PendingErrorCode() < 0) SetProjectionScales(view, lens.focus, lens.aspect);
}

}  // namespace quendix
