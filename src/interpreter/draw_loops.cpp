// DRAW groups: their statements, the samples of mesh and adaptive drawing, and their advance.
#include "interpreter/draw_loops.h"

#include "interpreter/conditions.h"
#include "interpreter/solid_primitives.h"
#include "platform/console.h"
#include "render/rasteriser.h"
#include "script/evaluator.h"

namespace quendix {
namespace {

// Samples along a row settle 1 - bias pixels apart (the measure of PlotSample). Rows as far apart
// leave pixels empty between four samples where a surface runs diagonally across the screen, so
// rows come close enough that the two spacings together stay below 1.4 pixels, just under a
// pixel's diagonal: then every pixel the surface covers holds a sample.
constexpr float kRowAndSampleSpacing = 1.4f;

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

// Adaptive drawing: the sample is plotted as one pixel, and the measures for the next steps.
void TakeAdaptiveSample(ObjectPartRun& part) {
  DrawRecords& r = part.loops;
  SampleStatistics& s = r.statistics;
  if (part.script.drawing->wireFlag != 0) part.pair.luster = 0;
  const SampleResult result =
      PlotSample(CameraPoint(part, 0), part.render->buffers, part.params, s, part.pair, r.previousSample);
  ++part.render->drawCounts.samples;
  if (!r.previousSample || s.rowSmallestPixel > s.pixelSize) s.rowSmallestPixel = s.pixelSize;
  if ((!r.previousSample && !r.previousRow) || s.layerSmallestPixel > s.pixelSize) s.layerSmallestPixel = s.pixelSize;
  if (result != kSamplePlotted) return;
  ++part.render->drawCounts.plotted;
  if (r.previousRow) MeasureNeighbourDistance(CameraPoint(part, 1), part.render->buffers, part.params, s, kNeighbourRow);
  if (r.previousLayer) MeasureNeighbourDistance(CameraPoint(part, 2), part.render->buffers, part.params, s, kNeighbourLayer);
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

// Adaptive drawing: one step of loop 1 (rows) or loop 2 (layers), scaled by how far the finished
// row or layer lay from the one before. True when the loop runs on.
bool StepAdaptiveOuterLoop(ObjectPartRun& part, int rank) {
  DrawRecords& r = part.loops;
  SampleStatistics& s = r.statistics;
  DrawLoopRecord& loop = r.loops[static_cast<std::size_t>(rank)];
  const bool rows = rank == 1;
  bool& before = rows ? r.previousRow : r.previousLayer;
  float& step = rows ? r.rowStep : r.layerStep;
  float distance = RowDistance(part.params, rows ? s.rowLargestDistance : s.layerLargestDistance);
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
  FollowActiveLoops(part);
  return false;
}

void AdvanceAdaptiveGroup(ObjectPartRun& part) {
  DrawRecords& r = part.loops;
  if (part.draw.drawActive[0]) {
    DrawLoopRecord& loop = r.loops[0];
    part.pair = loop.pair;
    r.previousSample = true;
    float& variable = LoopScope(part, 0).letters[static_cast<std::size_t>(loop.variable)];
    const float old = variable;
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

float RowDistance(const RenderParams& params, float largest) {
  if (!(largest > 0.0f)) return largest;
  const float along = 1.0f - params.distanceBias;
  const float density = along / (kRowAndSampleSpacing - along);
  const float k = density > 1.0f ? density : 1.0f;
  return k * (largest - params.distanceBias) + params.distanceBias;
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
