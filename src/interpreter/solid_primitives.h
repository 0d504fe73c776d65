// DISK, CYLINDER and SPHERE: the circular loops that generate the parameters of a ring, a cone
// frustum and a sphere themselves, and their advance from sample to sample and ring to ring.
#pragma once

#include "interpreter/object_part_run.h"
#include "script/token.h"

namespace quendix {

// DISK E, F, G, H AT x, y SIZE r1, r2: a ring in the plane of E and F from radius r1 to r2; the
// samples write E = x + R cos a, F = y - R sin a, G = R, H = a.
void RunDisk(ObjectPartRun& part, const TokenLine& tokens);
// CYLINDER E, F, G, H AT u, v, w SIZE l, r1, r2: a cone frustum along E, from radius r1 at u to r2
// at u + l; E = u + t l, F = v + R cos a, G = w - R sin a, H = a.
void RunCylinder(ObjectPartRun& part, const TokenLine& tokens);
// SPHERE E, F AT x, y, z SIZE r: writes X, Y, Z itself, longitude into E and latitude into F.
// A radius of 0 draws nothing.
void RunSphere(ObjectPartRun& part, const TokenLine& tokens);

// The advance of the running circular loop after a sample: the next angle of the ring, or the
// next ring; the loop ends after its last ring.
void AdvanceCircularLoop(ObjectPartRun& part);

// Adaptive drawing: plans the retake of the angle step (Retake::kSample) or of the ring step
// (Retake::kRow) that left a gap of `gap` pixels on the screen; false when the step has been
// retaken often enough or a smaller one would no longer move the angle or the ring.
bool PlanCircularRetake(ObjectPartRun& part, Retake what, float gap);

}  // namespace quendix
