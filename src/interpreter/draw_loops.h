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

// The largest screen distance of a row (or ring, or layer) from the one before, as the outer
// loops scale their steps by it: at low qualities the distance without its bias counts several
// times, so that rows lie closer than the samples along them and leave no pixel empty.
float RowDistance(const RenderParams& params, float largest);

// Sets which neighbour scopes follow the body's letter assignments: N1 while a loop of rank 1 or
// a circular loop runs, N2 and N3 while a loop of rank 2 runs.
void FollowActiveLoops(ObjectPartRun& part);

// The scopes of a part's draw loops: 0 the main scope, 1 to 3 the neighbour scopes N1, N2, N3.
inline VariableScope& LoopScope(ObjectPartRun& part, int k) { return *part.scopes[static_cast<std::size_t>(k)]; }

// The letter X; Y and Z follow it. Every sample is the point these three letters hold.
constexpr int kLetterX = 23;

}  // namespace quendix
