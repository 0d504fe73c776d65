// DRAW groups and RADIAL, and the draw-loop step that samples a group or a circular loop at its
// body end and advances its parameters: mesh drawing in modes 1 to 99, adaptive drawing in mode 0.
#pragma once

#include "interpreter/object_part_run.h"
#include "script/token.h"

namespace quendix {

// DRAW v = a TO b at part.script.pc, the rank and body end stored by ResolveDrawLoops: starts
// loop `rank` of the group at v = a in the main and neighbour scopes. The first DRAW of a group
// copies the main scope's letters into the neighbour scopes.
void RunDraw(ObjectPartRun& part, const TokenLine& tokens);

// RADIAL e: the adaptive steps are divided by e, at least 1. DRAW loops keep the value of their
// statement; circular loops use the current one.
void RunRadial(ObjectPartRun& part, const TokenLine& tokens);

// The draw-loop step, when pc has reached the body end of a running group or circular loop: takes
// the sample of the main scope's X, Y, Z (with the neighbour points, mesh segments and triangles)
// and advances the loops, setting pc back to a loop's body start or leaving it after the group.
// A loop with an empty body samples on at once; an empty circular loop polls the keyboard before
// every sample and stops the part when a key or code is waiting.
void StepDrawLoops(ObjectPartRun& part);

// Adaptive drawing: whether the step `step` of slot 0 (sample or angle), 1 (row or ring) or 2
// (layer), which left a gap of `gap` pixels, is taken again, and the step to take or keep. No
// retake when the step was retaken often enough, when a jump is known to lie ahead, or when the
// last retake did not bring the gap down by a quarter: the surface jumps there, and the step
// goes back to what it was before the retakes, so that a jump costs no run of tiny steps.
struct RetakeDecision {
  bool retake = false;
  float step = 0.0f;
};
RetakeDecision DecideRetake(RetakeState& retake, int slot, float step, float gap, const RenderParams& params);

// A sample, row or layer of slot `slot` that is kept with the gap `gap` to its neighbour: when it
// was a retake that moved far less on the screen than the smaller step should have, a jump of the
// surface lies ahead, which the next retake of the slot then lets stand.
void KeepRetaken(RetakeState& retake, int slot, float gap);

// Sets which neighbour scopes follow the body's letter assignments: N1 while a loop of rank 1 or
// a circular loop runs, N2 and N3 while a loop of rank 2 runs.
void FollowActiveLoops(ObjectPartRun& part);

// The scopes of a part's draw loops: 0 the main scope, 1 to 3 the neighbour scopes N1, N2, N3.
inline VariableScope& LoopScope(ObjectPartRun& part, int k) { return *part.scopes[static_cast<std::size_t>(k)]; }

// The letter X; Y and Z follow it. Every sample is the point these three letters hold.
constexpr int kLetterX = 23;

}  // namespace quendix
