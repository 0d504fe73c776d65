// DRAW groups: their statements, the samples of mesh and adaptive drawing, and their advance.
#include "interpreter/draw_loops.h"

#include <cmath>

#include "interpreter/conditions.h"
#include "interpreter/solid_primitives.h"
#include "platform/console.h"
#include "render/rasteriser.h"
#include "script/evaluator.h"

namespace quendix {
namespace {

Point3 CameraPoint(ObjectPartRun& part, int k) {
  const auto& letters = LoopScope(part, k).letters;
  Point3 p{letters[kLetterX], letters[kLetterX + 1], letters[kLetterX + 2]};
  TransformPoint(p, part.own, *part.action, part.render->view.camera);
  return p;
}

bool MeshDrawing(const ObjectPartRun& part) { return part.script.drawing->drawingMode > 0; }

// A point of the mesh: slot 0..3 (P0..P3), and whether it is the one before (P').
struct MeshPoint {
  int slot;
  bool before;
};

const Point3& At(const DrawRecords& r, MeshPoint p) { return p.before ? r.previous[p.slot] : r.points[p.slot]; }

void Line(ObjectPartRun& part, MeshPoint a, MeshPoint b) {
  DrawSegment(At(part.loops, a), At(part.loops, b), part.render->buffers, part.params, part.pair);
  ++part.render->drawCounts.segments;
}

void Triangle(ObjectPartRun& part, MeshPoint a, MeshPoint b, MeshPoint c) {
  FillTriangle(At(part.loops, a), At(part.loops, b), At(part.loops, c), part.render->buffers, part.params, part.pair);
  ++part.render->drawCounts.triangles;
}

// The quadrilateral a, a', b', b as two triangles with the diagonal a'-b between them.
void Quad(ObjectPartRun& part, int a, int b) {
  Triangle(part, {a, false}, {a, true}, {b, false});
  Line(part, {a, true}, {b, false});
  Triangle(part, {a, true}, {b, false}, {b, true});
}

void CarryPoint(ObjectPartRun& part, int slot) {
  part.loops.previous[static_cast<std::size_t>(slot)] = part.loops.points[static_cast<std::size_t>(slot)];
  part.loops.points[static_cast<std::size_t>(slot)] = CameraPoint(part, slot);
}

// Mesh drawing: the sample joins the previous sample, the previous row and the previous layer.
void TakeMeshSample(ObjectPartRun& part) {
  DrawRecords& r = part.loops;
  const bool wire = part.script.drawing->wireFlag != 0;
  if (wire) part.pair.luster = 0;
  CarryPoint(part, 0);
  if (r.previousRow) {
    CarryPoint(part, 1);
    if (r.previousSample && !wire) Quad(part, 0, 1);
    Line(part, {0, false}, {1, false});
  }
  if (r.previousLayer) {
    CarryPoint(part, 2);
    CarryPoint(part, 3);
    if (!wire) {
      if (r.previousSample) Quad(part, 0, 2);
      if (r.previousRow) {
        Triangle(part, {0, false}, {1, false}, {2, false});
        Line(part, {1, false}, {2, false});
        Triangle(part, {1, false}, {2, false}, {3, false});
      }
      if (r.previousSample && r.previousRow) {
        Quad(part, 2, 3);
        Quad(part, 1, 3);
        Triangle(part, {0, true}, {1, true}, {2, true});
        Line(part, {1, true}, {2, true});
        Triangle(part, {1, true}, {2, true}, {3, true});
      }
    }
    Line(part, {0, false}, {2, false});
  }
  if (!r.previousSample) {
    r.previousSample = true;
    return;
  }
  Line(part, {0, false}, {0, true});
  if (part.draw.circularActive) {
    --r.circular.angleCount;
  } else {
    --r.loops[0].count;
  }
}

// Adaptive drawing: plans the retake of DRAW loop `rank` from its kept value, its step made
// smaller by the gap it left; false when the loop has retaken this step often enough or a
// smaller step would no longer move its variable.
bool PlanLoopRetake(ObjectPartRun& part, int rank, float gap) {
  DrawRecords& r = part.loops;
  const DrawLoopRecord& loop = r.loops[static_cast<std::size_t>(rank)];
  float& step = rank == 0 ? r.statistics.nextStep : rank == 1 ? r.rowStep : r.layerStep;
  const RetakeDecision decision = DecideRetake(r.retake, rank, step, gap, part.params);
  if (!decision.retake) {
    step = decision.step;
    return false;
  }
  const float value = loop.kept + decision.step * static_cast<float>(loop.direction) / loop.radial;
  if (!(decision.step > 0.0f) || value == loop.kept) return false;
  r.retake.pending = rank == 0 ? Retake::kSample : rank == 1 ? Retake::kRow : Retake::kLayer;
  r.retake.value = value;
  r.retake.step = decision.step;
  return true;
}

// The gap PlanRetake leaves for a neighbour it found within the hole limit without measuring.
constexpr float kGapNotMeasured = -2.0f;

// Whether the sample p lies farther on the screen from its neighbour (the sample before, the
// previous row's or the previous layer's, `row` and `layer` their projected samples) than the
// hole limit, with a retake planned for the loop whose step left the gap. A neighbour within the
// hole limit leaves its gap unmeasured (kGapNotMeasured): only a retake of that step reads it
// (see TakeAdaptiveSample).
bool PlanRetake(ObjectPartRun& part, const ScreenSample& p, const ScreenSample* row, const ScreenSample* layer,
                float& sampleGap) {
  DrawRecords& r = part.loops;
  const bool circular = part.draw.circularActive;
  const auto tooFar = [&](const ScreenSample& neighbour, float& gap) {
    if (WithinHoleLimit(neighbour, p)) {
      gap = kGapNotMeasured;
      return false;
    }
    gap = ScreenGap(neighbour, p);
    return gap > kHoleLimit;
  };
  float gap = -1.0f;
  sampleGap = -1.0f;
  if (r.previousSample && tooFar(r.lastKept, sampleGap) &&
      (circular ? PlanCircularRetake(part, Retake::kSample, sampleGap) : PlanLoopRetake(part, 0, sampleGap))) {
    return true;
  }
  if (row != nullptr && tooFar(*row, gap) &&
      (circular ? PlanCircularRetake(part, Retake::kRow, gap) : PlanLoopRetake(part, 1, gap))) {
    return true;
  }
  return layer != nullptr && !circular && tooFar(*layer, gap) && PlanLoopRetake(part, 2, gap);
}

// Adaptive drawing: the sample is plotted as one pixel, and the measures for the next steps. A
// sample that lies too far from a neighbour is not plotted: the loop that stepped to it takes its
// step again smaller.
void TakeAdaptiveSample(ObjectPartRun& part) {
  DrawRecords& r = part.loops;
  SampleStatistics& s = r.statistics;
  if (part.script.drawing->wireFlag != 0) part.pair.luster = 0;
  const ScreenSample p = ProjectSample(CameraPoint(part, 0), part.params);
  ++part.render->drawCounts.samples;
  ScreenSample row, layer;
  if (r.previousRow) row = ProjectSample(CameraPoint(part, 1), part.params);
  if (r.previousLayer) layer = ProjectSample(CameraPoint(part, 2), part.params);
  r.retake.pending = Retake::kNone;
  float sampleGap = -1.0f;
  if (PlanRetake(part, p, r.previousRow ? &row : nullptr, r.previousLayer ? &layer : nullptr, sampleGap)) return;
  if (sampleGap == kGapNotMeasured && r.retake.counts[0] > 0) sampleGap = ScreenGap(r.lastKept, p);
  KeepRetaken(r.retake, 0, sampleGap);
  r.lastKept = p;
  const SampleResult result = PlotSample(p, part.render->buffers, part.params, s, part.pair, r.previousSample);
  if (!r.previousSample || s.rowSmallestPixel > s.pixelSize) s.rowSmallestPixel = s.pixelSize;
  if ((!r.previousSample && !r.previousRow) || s.layerSmallestPixel > s.pixelSize) s.layerSmallestPixel = s.pixelSize;
  if (result != kSamplePlotted) return;
  ++part.render->drawCounts.plotted;
  if (r.previousRow) MeasureNeighbourDistance(row, part.render->buffers, part.params, s, kNeighbourRow);
  if (r.previousLayer) MeasureNeighbourDistance(layer, part.render->buffers, part.params, s, kNeighbourLayer);
}

// The loop variable in the given scopes.
void AddToVariable(ObjectPartRun& part, const DrawLoopRecord& loop, float increment, std::initializer_list<int> scopes) {
  for (int k : scopes) LoopScope(part, k).letters[static_cast<std::size_t>(loop.variable)] += increment;
}

// Mesh drawing: the next value of a loop of rank 0 or 1 (its end exactly on its last step).
void StepMeshVariable(ObjectPartRun& part, const DrawLoopRecord& loop, std::initializer_list<int> scopes) {
  for (int k : scopes) {
    float& value = LoopScope(part, k).letters[static_cast<std::size_t>(loop.variable)];
    value = loop.count == 1 ? loop.end : value + loop.step;
  }
}

void EndGroup(ObjectPartRun& part) {
  part.draw.drawActive = {false, false, false};
  part.loops.groupFlag = false;
  part.loops.previousSample = part.loops.previousRow = part.loops.previousLayer = false;
  FollowActiveLoops(part);
}

void AdvanceMeshGroup(ObjectPartRun& part) {
  DrawRecords& r = part.loops;
  int& pc = part.script.pc;
  if (part.draw.drawActive[0]) {
    DrawLoopRecord& loop = r.loops[0];
    part.pair = loop.pair;
    if (loop.count > 0) {
      StepMeshVariable(part, loop, {0, 1, 2, 3});
      pc = loop.bodyStart;
      return;
    }
    part.draw.drawActive[0] = false;
    r.previousSample = false;
  }
  if (!part.draw.drawActive[1]) return EndGroup(part);
  DrawLoopRecord& row = r.loops[1];
  part.pair = row.pair;
  LoopScope(part, 1).letters = LoopScope(part, 0).letters;  // the finished row becomes the previous row
  LoopScope(part, 3).letters = LoopScope(part, 2).letters;
  if (r.previousRow) --row.count;
  r.previousRow = true;
  if (row.count > 0) {
    StepMeshVariable(part, row, {0, 2});
    pc = row.bodyStart;
    return;
  }
  part.draw.drawActive[1] = false;
  r.previousRow = false;
  FollowActiveLoops(part);
  if (!part.draw.drawActive[2]) return EndGroup(part);
  DrawLoopRecord& layer = r.loops[2];
  part.pair = layer.pair;
  LoopScope(part, 2).letters = LoopScope(part, 0).letters;
  LoopScope(part, 3).letters = LoopScope(part, 0).letters;
  if (r.previousLayer) --layer.count;
  r.previousLayer = true;
  if (layer.count > 0) {
    AddToVariable(part, layer, layer.step, {0, 1});
    pc = layer.bodyStart;
    return;
  }
  EndGroup(part);
}

// A loop's first step is one pixel in object units, whatever its variable means: in radians over
// a large ring it can pass the whole range, which would end the loop after one sample, or go
// nearly once round and land beside its start. Such a step is halved until it lands inside the
// first half of the range, where the gap test then measures it. Returns the step (unchanged when
// it lands there already or cannot be halved).
float FirstStepInside(const DrawLoopRecord& loop, float kept, float step) {
  constexpr int kMostHalvings = 64;
  const auto value = [&](float s) { return kept + s * static_cast<float>(loop.direction) / loop.radial; };
  const float halfRange = 0.5f * std::fabs(loop.end - loop.start);
  const auto tooFar = [&](float s) {
    return !Between(loop.start, value(s), loop.end) || std::fabs(value(s) - kept) > halfRange;
  };
  if (!Between(loop.start, kept, loop.end)) return step;
  for (int n = 0; n < kMostHalvings && tooFar(step); ++n) {
    const float half = step * 0.5f;
    if (value(half) == kept) break;
    step = half;
  }
  return step;
}

// Adaptive drawing: one step of loop 1 (rows) or loop 2 (layers), scaled by how far the finished
// row or layer lay from the one before. True when the loop runs on.
bool StepAdaptiveOuterLoop(ObjectPartRun& part, int rank) {
  DrawRecords& r = part.loops;
  SampleStatistics& s = r.statistics;
  DrawLoopRecord& loop = r.loops[static_cast<std::size_t>(rank)];
  const bool rows = rank == 1;
  bool& before = rows ? r.previousRow : r.previousLayer;
  float& step = rows ? r.rowStep : r.layerStep;
  float distance = rows ? s.rowLargestDistance : s.layerLargestDistance;
  const float smallest = rows ? s.rowSmallestPixel : s.layerSmallestPixel;
  part.pair = loop.pair;
  LoopScope(part, rows ? 1 : 2).letters = LoopScope(part, 0).letters;
  if (!rows) LoopScope(part, 3).letters = LoopScope(part, 0).letters;
  const bool measured = before && distance > 0.0f;
  if (measured) {
    if (distance < 1.0f) distance = distance * part.params.growthSlope + part.params.growthBase;
    step = step / distance;
  } else {
    step = smallest;
    before = true;
  }
  float& variable = LoopScope(part, 0).letters[static_cast<std::size_t>(loop.variable)];
  const float old = variable;
  loop.kept = old;
  if (!measured) step = FirstStepInside(loop, old, step);
  KeepRetaken(r.retake, rank, rows ? s.rowLargestDistance : s.layerLargestDistance);
  r.retake.jumpAhead[static_cast<std::size_t>(rank - 1)] = false;
  AddToVariable(part, loop, step * static_cast<float>(loop.direction) / loop.radial, {0, rows ? 2 : 1});
  s.rowSmallestPixel = 0.0f;
  s.rowLargestDistance = 0.0f;
  if (!rows) {
    s.layerSmallestPixel = 0.0f;
    s.layerLargestDistance = 0.0f;
  }
  // A step lost in float precision measures afresh next time; one that is lost even then can
  // never move the loop, which ends instead of sampling the same row for ever.
  const bool stuck = variable == old;
  if (stuck) before = false;
  if (!(stuck && !measured) && Between(loop.start, variable, loop.end)) {
    part.script.pc = loop.bodyStart;
    return true;
  }
  part.draw.drawActive[static_cast<std::size_t>(rank)] = false;
  before = false;
  step = 0.0f;
  r.retake.jumpAhead[static_cast<std::size_t>(rank)] = false;
  FollowActiveLoops(part);
  return false;
}

// The loop variable of `loop` set to `value` in the given scopes.
void SetVariable(ObjectPartRun& part, const DrawLoopRecord& loop, float value, std::initializer_list<int> scopes) {
  for (int k : scopes) LoopScope(part, k).letters[static_cast<std::size_t>(loop.variable)] = value;
}

// The planned retake: loop 0 steps again from its kept sample; loop 1 or 2 starts its row or layer
// again from the kept one (the neighbour scopes still hold it), the loops inside it from their
// start.
void RetakeStep(ObjectPartRun& part) {
  DrawRecords& r = part.loops;
  SampleStatistics& s = r.statistics;
  const Retake what = r.retake.pending;
  r.retake.pending = Retake::kNone;
  const int rank = what == Retake::kSample ? 0 : what == Retake::kRow ? 1 : 2;
  const DrawLoopRecord& loop = r.loops[static_cast<std::size_t>(rank)];
  part.pair = loop.pair;
  if (rank == 0) {
    SetVariable(part, loop, r.retake.value, {0, 1, 2});
    s.nextStep = r.retake.step;
    part.script.pc = loop.bodyStart;
    return;
  }
  SetVariable(part, loop, r.retake.value, {0, rank == 1 ? 2 : 1});
  (rank == 1 ? r.rowStep : r.layerStep) = r.retake.step;
  s.rowSmallestPixel = 0.0f;
  s.rowLargestDistance = 0.0f;
  if (rank == 2) {
    s.layerSmallestPixel = 0.0f;
    s.layerLargestDistance = 0.0f;
    r.previousRow = false;
    r.rowStep = 0.0f;
    r.retake.counts[1] = 0;
  }
  r.previousSample = false;
  s.nextStep = 0.0f;
  r.retake.counts[0] = 0;
  r.retake.jumpAhead[0] = false;
  part.script.pc = loop.bodyStart;
}

void AdvanceAdaptiveGroup(ObjectPartRun& part) {
  DrawRecords& r = part.loops;
  if (r.retake.pending != Retake::kNone) return RetakeStep(part);
  if (part.draw.drawActive[0]) {
    DrawLoopRecord& loop = r.loops[0];
    part.pair = loop.pair;
    const bool firstStep = !r.previousSample;
    r.previousSample = true;
    float& variable = LoopScope(part, 0).letters[static_cast<std::size_t>(loop.variable)];
    const float old = variable;
    loop.kept = old;
    if (firstStep) r.statistics.nextStep = FirstStepInside(loop, old, r.statistics.nextStep);
    AddToVariable(part, loop, r.statistics.nextStep * static_cast<float>(loop.direction) / loop.radial, {0, 1, 2});
    // A step that no longer moves the parameter (a sample at the eye, or lost in float precision)
    // ends the loop rather than sampling the same point for ever.
    if (variable != old && Between(loop.start, variable, loop.end)) {
      part.script.pc = loop.bodyStart;
      return;
    }
    part.draw.drawActive[0] = false;
    r.previousSample = false;
    r.statistics.nextStep = 0.0f;
    r.retake.jumpAhead[0] = false;
  }
  if (!part.draw.drawActive[1]) return EndGroup(part);
  if (StepAdaptiveOuterLoop(part, 1)) return;
  if (!part.draw.drawActive[2]) return EndGroup(part);
  if (StepAdaptiveOuterLoop(part, 2)) return;
  EndGroup(part);
}

bool EmptyCircularBody(const ObjectPartRun& part) {
  return part.draw.circularActive && part.loops.circular.bodyStart == part.draw.groupBodyEnd;
}

}  // namespace

RetakeDecision DecideRetake(RetakeState& retake, int slot, float step, float gap, const RenderParams& params) {
  constexpr float kShrinking = 0.75f;
  const auto k = static_cast<std::size_t>(slot);
  int& count = retake.counts[k];
  if (retake.jumpAhead[k]) {
    retake.jumpAhead[k] = false;
    count = kMostRetakes;
    return {false, retake.originalStep[k]};
  }
  if (count >= kMostRetakes) return {false, step};
  if (count > 0 && !(gap < kShrinking * retake.lastGap[k])) {
    count = kMostRetakes;  // no more retakes until the loop takes its next step
    return {false, retake.originalStep[k]};
  }
  if (count == 0) retake.originalStep[k] = step;
  const float factor = RetakeFactor(gap, params, count == 0);
  retake.lastGap[k] = gap;
  retake.expectedGap[k] = gap * factor;
  ++count;
  return {true, step * factor};
}

void KeepRetaken(RetakeState& retake, int slot, float gap) {
  constexpr float kFarShort = 0.25f;
  const auto k = static_cast<std::size_t>(slot);
  if (retake.counts[k] > 0 && retake.counts[k] < kMostRetakes && gap >= 0.0f &&
      gap < kFarShort * retake.expectedGap[k]) {
    retake.jumpAhead[k] = true;
  }
  retake.counts[k] = 0;
}

void FollowActiveLoops(ObjectPartRun& part) {
  part.neighbours.previousRow = part.draw.drawActive[1] || part.draw.circularActive;
  part.neighbours.previousLayer = part.draw.drawActive[2];
}

void RunDraw(ObjectPartRun& part, const TokenLine& tokens) {
  const int rank = tokens[1].blanks;
  if (rank > 2 || !IsLetterToken(tokens[1].kind)) return;  // reported by the resolver or the syntax check
  DrawRecords& r = part.loops;
  DrawLoopRecord& loop = r.loops[static_cast<std::size_t>(rank)];
  VariableScope& main = LoopScope(part, 0);
  part.draw.groupBodyEnd = tokens[2].blanks;
  part.draw.bodyPushes = part.stacks->pushes;
  loop.bodyStart = part.script.pc + 1;
  loop.radial = r.radialValue;
  loop.variable = tokens[1].kind - kTokenLetterA;
  const int to = Evaluate(tokens, main, 3);
  loop.start = main.result;
  Evaluate(tokens, main, to + 1);
  loop.end = main.result;
  loop.direction = loop.end >= loop.start ? 1 : -1;
  loop.pair = part.pair;
  for (int k = 0; k < 4; ++k) LoopScope(part, k).letters[static_cast<std::size_t>(loop.variable)] = loop.start;
  const int mode = part.script.drawing->drawingMode;
  if (mode > 0) {
    loop.step = (loop.end - loop.start) / static_cast<float>(mode);
    loop.count = mode;
  }
  if (!r.groupFlag) {
    for (int k = 1; k < 4; ++k) LoopScope(part, k).letters = main.letters;
    r.groupFlag = true;
    r.previousSample = r.previousRow = r.previousLayer = false;
    r.statistics = SampleStatistics{};
    r.rowStep = r.layerStep = 0.0f;
    r.retake = RetakeState{};
  }
  part.draw.drawActive[static_cast<std::size_t>(rank)] = true;
  FollowActiveLoops(part);
}

void RunRadial(ObjectPartRun& part, const TokenLine& tokens) {
  VariableScope& main = LoopScope(part, 0);
  Evaluate(tokens, main, 1);
  part.loops.radialValue = main.result > 1.0f ? main.result : 1.0f;
}

void StepDrawLoops(ObjectPartRun& part) {
  do {
    if (EmptyCircularBody(part) && KeyWaiting()) {
      part.script.stopped = true;
      return;
    }
    if (MeshDrawing(part)) {
      TakeMeshSample(part);
    } else {
      TakeAdaptiveSample(part);
    }
    if (part.draw.circularActive) {
      AdvanceCircularLoop(part);
    } else if (MeshDrawing(part)) {
      AdvanceMeshGroup(part);
    } else {
      AdvanceAdaptiveGroup(part);
    }
  } while (part.script.pc == part.draw.groupBodyEnd && DrawLoopsActive(part.draw));
}

}  // namespace quendix
