// RunLightDetails: the per-pixel run of the light details and the shade rule.
#include "execute/light_pass.h"

#include "core/error_channel.h"
#include "execute/control_statements.h"
#include "execute/script_run.h"
#include "platform/console.h"
#include "render/light_formulas.h"
#include "script/blocks.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/keywords.h"

namespace quendix {
namespace {

inline constexpr const char* kLightContext = "Error in light details";
inline constexpr const char* kIntensityMinimum = "Intensity minimum 0";
inline constexpr const char* kAmbienceMinimum = "Ambience minimum 0";
inline constexpr const char* kSpecularMinimum = "Specular minimum 0";
inline constexpr const char* kRadialMinimum = "Radial minimum 0";

// What the lines of one pixel add up, reset for every pixel.
struct LightState {
  float sum = 0.0f;
  float intensity = 1.0f;
  float exponent = 4.0f;
  float radial = 0.0f;
};

struct LightPass {
  ScriptRun& run;
  const CameraView& view;
  RenderBuffers& buffers;
  SystemConfig& config;
  VariableScope& scope;
};

// LIGHT CAMERA or LIGHT x, y, z (world coordinates, carried into the camera's).
LightVector LightPosition(const LightPass& pass, const TokenLine& line) {
  LightVector light;
  if (KindAt(line, 1) == kKeywordCamera) return light;
  int pos = Evaluate(line, pass.scope, 1);
  light.position.x = pass.scope.result;
  pos = Evaluate(line, pass.scope, pos + 1);
  light.position.y = pass.scope.result;
  Evaluate(line, pass.scope, pos + 1);
  light.position.z = pass.scope.result;
  static const PositionList kNone;
  TransformPoint(light.position, kNone, kNone, pass.view.camera);
  return light;
}

// Runs one light statement line; false when it failed with a range error (already raised).
bool RunLightStatement(const LightPass& pass, const TokenLine& line, int pixel, int luster, LightState& state) {
  const int keyword = KindAt(line, 0);
  const char* failure = nullptr;
  if (keyword == kKeywordLight) {
    LightVector light = LightPosition(pass, line);
    light.exponent = state.exponent;
    state.sum += LightContribution(pass.buffers, pass.view.hs, pass.view.vs, light, state.radial, pixel, luster) *
                 state.intensity;
    return true;
  }
  Evaluate(line, pass.scope, 1);
  const float value = pass.scope.result;
  switch (keyword) {
    case kKeywordIntensity:
      state.intensity = value;
      if (value < 0.0f) failure = kIntensityMinimum;
      break;
    case kKeywordAmbience:
      if (value < 0.0f) failure = kAmbienceMinimum;
      else state.sum += value;
      break;
    case kKeywordSpecular:
      if (value < 0.0f) failure = kSpecularMinimum;
      else state.exponent = 4.0f * value;
      break;
    default:  // RADIAL
      if (value < 0.0f) failure = kRadialMinimum;
      else state.radial = value;
      break;
  }
  if (failure == nullptr) return true;
  RaiseError(pass.config, kErrorScript, kLightContext, failure, pass.config.errorLine);
  return false;
}

// Runs the line at run.pc: a light statement, a letter or global assignment, SET, IF or ELSE;
// any other line is skipped. False when a light statement failed with a range error.
bool RunLightLine(const LightPass& pass, int pixel, int luster, LightState& state) {
  const TokenLine& line = pass.run.lines[static_cast<std::size_t>(pass.run.pc)];
  const int kind = KindAt(line, 0);
  if (IsLetterToken(kind)) {
    Evaluate(line, pass.scope, 2);
    pass.scope.letters[static_cast<std::size_t>(kind - kTokenLetterA)] = pass.scope.result;
    return true;
  }
  switch (kind) {
    case kKeywordLight:
    case kKeywordIntensity:
    case kKeywordAmbience:
    case kKeywordSpecular:
    case kKeywordRadial: return RunLightStatement(pass, line, pixel, luster, state);
    case kTokenName: AssignGlobal(line, pass.scope); return true;
    case kKeywordSet: SetGlobal(line, pass.scope); return true;
    case kKeywordIf: RunIfLine(pass.run, 0); return true;
    case kKeywordElse: RunElseLine(pass.run); return true;
    default: return true;
  }
}

// Runs the lines for one pixel and leaves the light it receives in state; false when a line failed.
bool RunPixelLines(const LightPass& pass, int pixel, int luster, LightState& state) {
  ScriptRun& run = pass.run;
  run.pc = 0;
  run.elsePending = false;
  const int count = static_cast<int>(run.lines.size());
  while (run.pc < count) {
    pass.config.errorLine = static_cast<std::int16_t>(run.pc);
    run.increment = 1;
    if (!RunLightLine(pass, pixel, luster, state)) return false;
    if (pass.scope.mathErrors != 0) {
      RaiseError(pass.config, kErrorScriptMath, kLightContext, pass.scope.errorMessage, pass.config.errorLine);
      return false;
    }
    run.pc += run.increment;
  }
  return true;
}

}  // namespace

bool RunLightDetails(std::span<TokenLine> lines, const CameraView& view, RenderBuffers& buffers, SystemConfig& config,
                     GlobalTable* globals) {
  config.errorContext = kLightContext;
  std::unique_ptr<VariableScope> scope = CreateScope(globals);
  if (!scope) return false;
  ResolveBlocks(lines, config);
  config.errorLine = -1;
  if (KeyWaiting()) return false;
  UnusedRunFields unused;
  ScriptRun run = DetailsRun(lines, config, *scope, unused);
  const LightPass pass{run, view, buffers, config, *scope};
  for (int pixel = 0; pixel < kRenderPixels; ++pixel) {
    const int colour = buffers.picture[pixel];
    const int luster = LusterAt(buffers, static_cast<std::uint16_t>(pixel));
    if (colour == 0 || luster == 0) continue;
    LightState state;
    if (!RunPixelLines(pass, pixel, luster, state)) return false;
    if (config.fastFlag == 0 && KeyWaiting()) return false;
    buffers.picture[pixel] = static_cast<std::uint8_t>(ShadeColour(colour, state.sum));
  }
  return true;
}

}  // namespace quendix
