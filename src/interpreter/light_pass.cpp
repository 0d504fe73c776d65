// RunLightDetails: the per-pixel run of the light details and the shade rule.
#include "interpreter/light_pass.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/error_channel.h"
#include "interpreter/control_statements.h"
#include "interpreter/execute_state.h"
#include "interpreter/light_independence.h"
#include "parallel/parallel_pixels.h"
#include "interpreter/script_run.h"
#include "platform/console.h"
#include "render/light_formulas.h"
#include "script/blocks.h"
#include "script/compiled_section.h"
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

// The lit pixels worth a worker of their own: a few hundred microseconds of light details of the
// plainest kind, against the few microseconds it costs to wake a parked worker.
constexpr int kLitPixelsPerWorker = 256;

// What the lines of one pixel add up, reset for every pixel.
struct LightState {
  float sum = 0.0f;
  float intensity = 1.0f;
  float exponent = 4.0f;
  float radial = 0.0f;
};

// Why the lines of a pixel stopped: the code to raise, its detail text and the failing line.
struct LightFailure {
  int code = 0;
  const char* detail = nullptr;
  int line = -1;
};

// The parts of the light formulas a pass shares: the viewing rays, read by every runner, and the
// surface of the pixel being lit. None of them when the formulas run whole for every LIGHT line.
struct SharedFormulas {
  const ViewingRays* rays = nullptr;
  PixelSurface surface;        // of the pixel being lit, once a LIGHT line needed it
  bool surfaceMade = false;
};

// A light statement whose numbers are all constants gives every pixel the same: a LIGHT line's
// camera-space position, or the value of INTENSITY, AMBIENCE, SPECULAR or RADIAL, is made once
// for the pass.
struct FixedLine {
  bool fixed = false;
  Point3 position;     // LIGHT: carried into the camera's coordinates
  float value = 0.0f;  // the last number: the result its evaluation leaves in the scope
};
// By line; empty (every line evaluated) when there was no room for it or no compiled section.
using FixedLines = std::vector<FixedLine>;

// One runner of the lines: its run, its scope, and what its last pixel left. The sequential pass
// has one; a parallel pass one per worker, sharing only what they read.
struct LightPass {
  ScriptRun& run;
  const CameraView& view;
  const RenderBuffers& buffers;
  VariableScope& scope;
  SharedFormulas formulas;
  const FixedLines* fixedLines = nullptr;
  LightFailure failure;
  int lastLine = -1;  // the last line the lines of the last pixel ran
};

// The light's contribution at the pixel, by the shared parts when the pass has them.
float Contribution(LightPass& pass, LightVector& light, float radial, int pixel, int luster) {
  SharedFormulas& shared = pass.formulas;
  if (shared.rays == nullptr) {
    return LightContribution(pass.buffers, pass.view.hs, pass.view.vs, light, radial, pixel, luster);
  }
  if (!shared.surfaceMade) {
    shared.surface = SurfaceAt(pass.buffers, *shared.rays, pixel);
    shared.surfaceMade = true;
  }
  return LightOnSurface(shared.surface, *shared.rays, light, radial, luster);
}

// The camera's list carries a light's world position into camera coordinates.
Point3 IntoCamera(Point3 position, const CameraView& view) {
  static const PositionList kNone;
  TransformPoint(position, kNone, kNone, view.camera);
  return position;
}

// The light statements of constant numbers; empty when there is no room for them.
FixedLines FindFixedLines(std::span<TokenLine> lines, const CompiledSection* compiled, const CameraView& view) {
  FixedLines fixedLines;
  if (compiled == nullptr) return fixedLines;
  try {
    fixedLines.resize(lines.size());
  } catch (const std::bad_alloc&) {
    return fixedLines;
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TokenLine& line = lines[k];
    const int keyword = KindAt(line, 0);
    int end = 0;
    FixedLine& fixed = fixedLines[k];
    if (keyword == kKeywordLight) {
      Point3& p = fixed.position;
      fixed.fixed = KindAt(line, 1) != kKeywordCamera && ConstantExpressionAt(*compiled, line, 1, p.x, end) &&
                    ConstantExpressionAt(*compiled, line, end + 1, p.y, end) &&
                    ConstantExpressionAt(*compiled, line, end + 1, p.z, end);
      fixed.value = p.z;
      if (fixed.fixed) p = IntoCamera(p, view);
    } else if (keyword == kKeywordIntensity || keyword == kKeywordAmbience || keyword == kKeywordSpecular ||
               keyword == kKeywordRadial) {
      fixed.fixed = ConstantExpressionAt(*compiled, line, 1, fixed.value, end);
    }
  }
  return fixedLines;
}

// The fixed form of the line the pass runs, or none. A line starts with no error counted (any
// ends the pass), as the constants need.
const FixedLine* FixedLineAt(const LightPass& pass) {
  const auto at = static_cast<std::size_t>(pass.run.pc);
  if (pass.fixedLines == nullptr || at >= pass.fixedLines->size() || pass.scope.mathErrors != 0) return nullptr;
  const FixedLine& line = (*pass.fixedLines)[at];
  return line.fixed ? &line : nullptr;
}

// LIGHT CAMERA or LIGHT x, y, z (world coordinates, carried into the camera's).
LightVector LightPosition(const LightPass& pass, const TokenLine& line) {
  LightVector light;
  if (KindAt(line, 1) == kKeywordCamera) return light;
  if (const FixedLine* fixed = FixedLineAt(pass)) {
    light.position = fixed->position;
    pass.scope.result = fixed->value;
    return light;
  }
  int pos = Evaluate(line, pass.scope, 1);
  light.position.x = pass.scope.result;
  pos = Evaluate(line, pass.scope, pos + 1);
  light.position.y = pass.scope.result;
  Evaluate(line, pass.scope, pos + 1);
  light.position.z = pass.scope.result;
  light.position = IntoCamera(light.position, pass.view);
  return light;
}

// Runs one light statement line; false when it failed with a range error (left in pass.failure).
bool RunLightStatement(LightPass& pass, const TokenLine& line, int pixel, int luster, LightState& state) {
  const int keyword = KindAt(line, 0);
  const char* failure = nullptr;
  if (keyword == kKeywordLight) {
    LightVector light = LightPosition(pass, line);
    light.exponent = state.exponent;
    state.sum += Contribution(pass, light, state.radial, pixel, luster) * state.intensity;
    return true;
  }
  if (const FixedLine* fixed = FixedLineAt(pass)) {
    pass.scope.result = fixed->value;
  } else {
    Evaluate(line, pass.scope, 1);
  }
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
  pass.failure = LightFailure{kErrorScript, failure, pass.run.pc};
  return false;
}

// Runs the line at run.pc: a light statement, a letter or global assignment, SET, IF or ELSE;
// any other line is skipped. False when a light statement failed with a range error.
bool RunLightLine(LightPass& pass, int pixel, int luster, LightState& state) {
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

// Runs the lines for one pixel and leaves the light it receives in state; false when a line
// failed (pass.failure says how).
bool RunPixelLines(LightPass& pass, int pixel, int luster, LightState& state) {
  ScriptRun& run = pass.run;
  run.pc = 0;
  run.elsePending = false;
  const int count = static_cast<int>(run.lines.size());
  while (run.pc < count) {
    pass.lastLine = run.pc;
    run.increment = 1;
    if (!RunLightLine(pass, pixel, luster, state)) return false;
    if (pass.scope.mathErrors != 0) {
      pass.failure = LightFailure{kErrorScriptMath, pass.scope.errorMessage, run.pc};
      return false;
    }
    if (pass.scope.libraryErrors != 0) {
      pass.failure = LightFailure{kErrorMathematical, nullptr, run.pc};
      return false;
    }
    run.pc += run.increment;
  }
  return true;
}

void RaiseFailure(SystemConfig& config, const LightFailure& failure) {
  config.errors.line = static_cast<std::int16_t>(failure.line);
  RaiseError(config.errors, failure.code, kLightContext, failure.detail != nullptr ? failure.detail : "", failure.line);
}

// The pixel's new colour, or none for a pixel the pass leaves alone (colour or luster 0); false
// when its lines failed.
bool LightPixel(LightPass& pass, int pixel, int& colour) {
  colour = pass.buffers.picture[pixel];
  const int luster = LusterAt(pass.buffers, static_cast<std::uint16_t>(pixel));
  if (colour == 0 || luster == 0) {
    colour = -1;
    return true;
  }
  LightState state;
  pass.formulas.surfaceMade = false;
  if (!RunPixelLines(pass, pixel, luster, state)) return false;
  colour = ShadeColour(colour, state.sum);
  return true;
}

// Every pixel in order in this thread (those of `lit` when there is the list): a key stops the
// pass after the lines of a pixel (unless the fast flag is set), before the pixel is shaded.
bool LightSequentially(LightPass& pass, RenderBuffers& buffers, SystemConfig& config, const std::vector<int>* lit,
                       bool fast) {
  const int count = lit != nullptr ? static_cast<int>(lit->size()) : kRenderPixels;
  for (int k = 0; k < count; ++k) {
    const int pixel = lit != nullptr ? (*lit)[static_cast<std::size_t>(k)] : k;
    int colour = 0;
    const bool lightened = LightPixel(pass, pixel, colour);
    if (pass.lastLine >= 0) config.errors.line = static_cast<std::int16_t>(pass.lastLine);
    if (!lightened) {
      RaiseFailure(config, pass.failure);
      return false;
    }
    if (colour < 0) continue;
    if (!fast && KeyWaiting()) return false;
    buffers.picture[pixel] = static_cast<std::uint8_t>(colour);
  }
  return true;
}

// The pixels the pass lights, in pixel order.
std::vector<int> LitPixels(const RenderBuffers& buffers) {
  std::vector<int> lit;
  for (int pixel = 0; pixel < kRenderPixels; ++pixel) {
    if (buffers.picture[pixel] != 0 && LusterAt(buffers, static_cast<std::uint16_t>(pixel)) != 0) lit.push_back(pixel);
  }
  return lit;
}

// What each worker of a parallel pass owns: a copy of the fresh scope and a run of the lines,
// made by the worker itself at its first pixel, so that the calling thread starts lighting at
// once. Workers start on lines of memory of their own: each writes its run and pass at every line.
struct alignas(64) LightWorker {
  std::unique_ptr<VariableScope> scope;
  UnusedRunFields unused;
  ScriptRun run;
  std::optional<LightPass> pass;
  bool noMemory = false;  // the worker could not be made: its first pixel failed for that
};

// The shared parts of the formulas for one runner; none (the formulas whole) without rays.
SharedFormulas FormulasFor(const ViewingRays* rays) { return SharedFormulas{rays}; }

// What every worker of a parallel pass reads to make itself.
struct CrewPlan {
  std::span<TokenLine> lines;
  const CameraView& view;
  const FixedLines* fixedLines;
  const ViewingRays* rays;
  const RenderBuffers& buffers;
  SystemConfig& config;
  const VariableScope& fresh;
  bool fast;  // no key stops the pass
};

// Makes the worker's scope, run and pass; false (and noMemory) when there is no memory for them.
bool MakeWorker(const CrewPlan& plan, LightWorker& worker) {
  try {
    worker.scope = std::make_unique<VariableScope>(plan.fresh);
  } catch (const std::bad_alloc&) {
    worker.noMemory = true;
    return false;
  }
  worker.run = DetailsRun(plan.lines, plan.config, *worker.scope, worker.unused);
  worker.pass.emplace(
      LightPass{worker.run, plan.view, plan.buffers, *worker.scope, FormulasFor(plan.rays), plan.fixedLines});
  return true;
}

// The lit pixels on `workers` threads, each with its own scope and run: the same picture, error
// and partly lit picture as the pass in order. The workers write the new colours beside the
// picture, which they all read; the calling thread copies those of the pixels that ran without a
// gap and raises the first failure in pixel order. False when there was no memory for the pass
// (nothing has changed).
bool LightInParallel(const CrewPlan& plan, RenderBuffers& buffers, int workers, const std::vector<int>& lit,
                     bool& complete) {
  std::vector<LightWorker> crew;
  std::vector<std::uint8_t> shaded;
  std::vector<std::int8_t> lastLine;
  try {
    crew.resize(static_cast<std::size_t>(workers));
    shaded.resize(lit.size());
    lastLine.resize(lit.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto pixel = [&](int index, int k) {
    LightWorker& worker = crew[static_cast<std::size_t>(index)];
    if (!worker.pass && !MakeWorker(plan, worker)) return false;
    LightPass& pass = *worker.pass;
    int colour = 0;
    const bool ran = LightPixel(pass, lit[static_cast<std::size_t>(k)], colour);
    lastLine[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(pass.lastLine);
    if (ran) shaded[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(colour);
    return ran;
  };
  std::function<bool()> stop;
  if (!plan.fast) stop = [] { return KeyWaiting(); };
  const int count = static_cast<int>(lit.size());
  const ParallelPixelsOutcome outcome = RunPixelsInParallel(count, workers, pixel, stop);
  if (!outcome.ran) return false;
  if (outcome.failedPixel >= 0 && crew[static_cast<std::size_t>(outcome.failedWorker)].noMemory) return false;
  for (int k = 0; k < outcome.processedEnd; ++k) buffers.picture[lit[static_cast<std::size_t>(k)]] = shaded[static_cast<std::size_t>(k)];
  // The error line is where the pass in order would have left it: the last line of the last
  // pixel whose lines ran.
  const int last = outcome.failedPixel >= 0 ? outcome.failedPixel : outcome.processedEnd - 1;
  if (last >= 0) plan.config.errors.line = lastLine[static_cast<std::size_t>(last)];
  complete = outcome.processedEnd == count;
  if (outcome.failedPixel >= 0) RaiseFailure(plan.config, crew[static_cast<std::size_t>(outcome.failedWorker)].pass->failure);
  return true;
}

// The workers the pass may use: none beyond one when a pixel can see what another left, when the
// setting asks for one, or when there are too few lit pixels to share; otherwise one for each
// kLitPixelsPerWorker lit pixels, at most the setting or the processors.
int LightWorkerCount(std::span<const TokenLine> lines, const GlobalTable* globals, int litPixels) {
  const int setting = TheExecuteState().lightWorkers;
  const int workers = std::min(setting > 0 ? setting : DefaultWorkerCount(), std::max(1, litPixels / kLitPixelsPerWorker));
  if (workers <= 1 || litPixels < TheExecuteState().parallelLitPixels) return 1;
  return LightLinesAreIndependent(lines, globals) ? workers : 1;
}

// With independent pixels the compiled section is only read: its global names are found before
// the workers start (they are all in the table, in capitals).
void ResolveNamesForWorkers(CompiledSection* compiled, const GlobalTable* globals) {
  if (compiled == nullptr || globals == nullptr) return;
  for (NameUse& use : compiled->names) {
    const char* name = TextAt(*use.tokens, use.token);
    const int found = name != nullptr ? FindGlobal(*globals, name) : -1;
    if (found < 0) continue;
    use.table = globals;
    use.index = static_cast<std::int16_t>(found);
  }
}

}  // namespace

bool RunLightDetails(std::span<TokenLine> lines, const CameraView& view, RenderBuffers& buffers, SystemConfig& config,
                     GlobalTable* globals, bool fast) {
  config.errors.context = kLightContext;
  std::unique_ptr<VariableScope> scope = CreateScope(globals);
  if (!scope) return false;
  // A range error of the maths library stops the pass at its pixel like any other failure, so
  // that the pass in order and the pass on many threads report the same first one.
  scope->holdsLibraryErrors = true;
  ResolveBlocks(lines, config);
  config.errors.line = -1;
  if (KeyWaiting()) return false;
  const std::unique_ptr<CompiledSection> compiled = CompileSection(lines);
  scope->compiled = compiled.get();
  std::vector<int> lit;
  bool listed = true;
  try {
    lit = LitPixels(buffers);
  } catch (const std::bad_alloc&) {
    listed = false;  // the pass in order needs no list
  }
  // The viewing rays of the shared formulas; without room for them the formulas run whole.
  std::unique_ptr<ViewingRays> rays;
  if (TheExecuteState().sharedLightFormulas && !lit.empty()) {
    rays.reset(new (std::nothrow) ViewingRays);
    if (rays) *rays = MakeViewingRays(view.hs, view.vs);
  }
  const FixedLines fixedLines = FindFixedLines(lines, compiled.get(), view);
  const int workers = LightWorkerCount(lines, globals, static_cast<int>(lit.size()));
  if (workers > 1) {
    ResolveNamesForWorkers(compiled.get(), globals);
    bool complete = false;
    const CrewPlan plan{lines, view, &fixedLines, rays.get(), buffers, config, *scope, fast};
    if (LightInParallel(plan, buffers, workers, lit, complete)) return complete;
  }
  UnusedRunFields unused;
  ScriptRun run = DetailsRun(lines, config, *scope, unused);
  LightPass pass{run, view, buffers, *scope, FormulasFor(rays.get()), &fixedLines};
  return LightSequentially(pass, buffers, config, listed ? &lit : nullptr, fast);
}

}  // namespace quendix
