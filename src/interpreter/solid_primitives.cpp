// DISK, CYLINDER and SPHERE: their statements, the letters of each sample, and the advance from
// angle to angle and ring to ring in mesh and adaptive drawing.
#include "interpreter/solid_primitives.h"

#include <cmath>

#include "interpreter/draw_loops.h"
#include "script/evaluator.h"

namespace quendix {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

void SetLetter(VariableScope& scope, int letter, float value) {
  if (letter >= 0) scope.letters[static_cast<std::size_t>(letter)] = value;
}

int LetterAt(const TokenLine& tokens, int index) {
  const int kind = KindAt(tokens, index);
  return IsLetterToken(kind) ? kind - kTokenLetterA : -1;
}

// Evaluates N expressions from token `first` on, each after the token that ended the one before
// (a comma or SIZE).
template <std::size_t N>
std::array<float, N> Values(const TokenLine& tokens, VariableScope& scope, int first) {
  std::array<float, N> values{};
  int pos = first - 1;
  for (float& value : values) {
    pos = Evaluate(tokens, scope, pos + 1);
    value = scope.result;
  }
  return values;
}

// The cosine and sine of a sample's angle. The ring's start, angle -pi, is written exactly; any
// other angle takes one sincos call, which gives the bits of sin and cos (the same call an
// optimised build makes of the two).
struct AngleTurn {
  float cosine = -1.0f;
  float sine = 0.0f;
};
AngleTurn TurnOf(float angle) {
  AngleTurn turn;
  if (angle == -kPi) return turn;
  double sine = 0.0, cosine = 0.0;
  ::sincos(static_cast<double>(angle), &sine, &cosine);
  turn.cosine = static_cast<float>(cosine);
  turn.sine = static_cast<float>(sine);
  return turn;
}

float Sine(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

// The letters of one sample at `angle` (its cosine and sine in `turn`) on the ring of radius
// `ring`, at t or latitude `radial` (a sphere takes the sine of its latitude, `radialSine`); a
// sphere's latitude letter receives `latitude`.
void WriteSample(const CircularLoop& c, VariableScope& scope, float angle, AngleTurn turn, float ring, float radial,
                 float radialSine, float latitude) {
  const float cosine = turn.cosine;
  const float sine = turn.sine;
  switch (c.kind) {
    case CircularKind::kDisk:
      SetLetter(scope, c.letters[0], c.centre.x + ring * cosine);
      SetLetter(scope, c.letters[1], c.centre.y - ring * sine);
      SetLetter(scope, c.letters[2], ring);
      SetLetter(scope, c.letters[3], angle);
      break;
    case CircularKind::kCylinder:
      SetLetter(scope, c.letters[0], c.centre.x + radial * c.length);
      SetLetter(scope, c.letters[1], c.centre.y + ring * cosine);
      SetLetter(scope, c.letters[2], c.centre.z - ring * sine);
      SetLetter(scope, c.letters[3], angle);
      break;
    case CircularKind::kSphere:
      scope.letters[kLetterX] = c.centre.x - ring * sine;
      scope.letters[kLetterX + 1] = c.centre.y + c.r1 * radialSine;
      scope.letters[kLetterX + 2] = c.centre.z + ring * cosine;
      SetLetter(scope, c.letters[0], angle);
      SetLetter(scope, c.letters[1], latitude);
      break;
  }
}

// The sample at the loop's angle in the main scope and, once a ring lies before it, in N1 for the
// ring before (N1's latitude letter follows the current ring).
void WriteSamples(ObjectPartRun& part) {
  const CircularLoop& c = part.loops.circular;
  const AngleTurn turn = TurnOf(c.angle);
  WriteSample(c, LoopScope(part, 0), c.angle, turn, c.ringRadius, c.radial, c.radialSine, c.radial);
  if (part.loops.previousRow) {
    WriteSample(c, LoopScope(part, 1), c.angle, turn, c.previousRingRadius, c.previousRadial, c.previousRadialSine,
                c.radial);
  }
}

// What every circular statement starts with: its body, colour, first angle and mesh steps. A
// circular loop already running is reported by the part's check after the statement.
void StartCircular(ObjectPartRun& part, const TokenLine& tokens, CircularKind kind) {
  CircularLoop& c = part.loops.circular;
  part.draw.groupBodyEnd = tokens[2].blanks;
  part.draw.bodyPushes = part.stacks->pushes;
  ++part.draw.circularCount;
  c = CircularLoop{};
  c.kind = kind;
  c.bodyStart = part.script.pc + 1;
  c.colour = part.pair.colour;
  c.angle = -kPi;
  const int mode = part.script.drawing->drawingMode;
  c.angleStep = 2.0f * kPi / static_cast<float>(mode > 0 ? mode : 1);
  c.angleCount = mode;
  c.radialStep = 1.0f;
  c.radialCount = 1;
  DrawRecords& r = part.loops;
  r.previousSample = r.previousRow = r.previousLayer = false;
  r.statistics = SampleStatistics{};
  r.retake = RetakeState{};
}

void BeginCircular(ObjectPartRun& part) {
  LoopScope(part, 1).letters = LoopScope(part, 0).letters;
  part.draw.circularActive = true;
  FollowActiveLoops(part);
}

void EndCircular(ObjectPartRun& part) {
  part.draw.circularActive = false;
  part.draw.circularCount = 0;
  part.loops.previousSample = part.loops.previousRow = false;
  FollowActiveLoops(part);
}

// The ring at t or latitude `radial`: its radius (and a sphere's sine of the latitude).
void SetRing(CircularLoop& c, float radial) {
  c.radial = radial;
  if (c.kind == CircularKind::kSphere) {
    c.ringRadius = c.r1 * static_cast<float>(std::cos(static_cast<double>(c.radial)));
    c.radialSine = Sine(c.radial);
  } else {
    c.ringRadius = c.r1 + c.radial * (c.r2 - c.r1);
  }
}

// The next ring's t or latitude and radius from the step; false when the loop has passed its
// last ring (also when the step no longer moves it).
bool NextRing(CircularLoop& c, float step) {
  c.previousRingRadius = c.ringRadius;
  c.previousRadial = c.radial;
  c.previousRadialSine = c.radialSine;
  const float old = c.radial;
  SetRing(c, c.radial + step);
  const float last = c.kind == CircularKind::kSphere ? kHalfPi : 1.0f;
  return c.radial != old && c.radial <= last;
}

// Adaptive drawing: the change of t or latitude for the ring step e (object units): divided by
// RADIAL, and by the radius range of a disk or the length of a cylinder beyond 1, or by the
// radius of a sphere.
float RingParameterStep(const CircularLoop& c, float e, float radialValue) {
  float step = e / radialValue;
  if (c.kind == CircularKind::kSphere) return step / std::fabs(c.r1);
  const float span = c.kind == CircularKind::kDisk ? c.r2 - c.r1 : c.length;
  if (span > 1.0f) step = step / span;
  if (span < -1.0f) step = -(step / span);
  return step;
}

// The angle after a step of `step` object units along the ring.
float AngleAfter(const CircularLoop& c, float from, float step, float radialValue) {
  // A negative radius draws the same ring, so the angle always runs forward.
  const float radius = std::fabs(c.ringRadius);
  return from + (radius == 0.0f ? step : step / (radius * radialValue));
}

// The planned retake: the angle steps again from the kept sample, or the ring starts again from
// the kept ring (still the previous one) at the smaller ring step.
void RetakeCircularStep(ObjectPartRun& part) {
  CircularLoop& c = part.loops.circular;
  DrawRecords& r = part.loops;
  SampleStatistics& s = r.statistics;
  const Retake what = r.retake.pending;
  r.retake.pending = Retake::kNone;
  if (what == Retake::kSample) {
    c.angle = r.retake.value;
    s.nextStep = r.retake.step;
  } else {
    c.radialStep = r.retake.step;
    SetRing(c, r.retake.value);
    c.angle = -kPi;
    r.previousSample = false;
    s.nextStep = 0.0f;
    s.rowSmallestPixel = 0.0f;
    s.rowLargestDistance = 0.0f;
    r.retake.counts[0] = 0;
  }
  WriteSamples(part);
  part.script.pc = c.bodyStart;
}

void AdvanceMeshCircular(ObjectPartRun& part) {
  CircularLoop& c = part.loops.circular;
  DrawRecords& r = part.loops;
  part.pair.colour = c.colour;
  if (c.angleCount > 0) {
    c.angle += c.angleStep;
    WriteSamples(part);
    part.script.pc = c.bodyStart;
    return;
  }
  r.previousSample = false;
  c.angleCount = part.script.drawing->drawingMode;
  c.angle = -kPi;
  NextRing(c, c.radialStep);  // the mesh counts its rings
  if (r.previousRow) --c.radialCount;
  r.previousRow = true;
  if (c.radialCount < 1) return EndCircular(part);
  WriteSamples(part);
  part.script.pc = c.bodyStart;
}

// Adaptive drawing: the angle moves by the next step over the ring's radius; a closed ring moves
// t or the latitude by the ring step, scaled by how far the ring lay from the one before.
void AdvanceAdaptiveCircular(ObjectPartRun& part) {
  CircularLoop& c = part.loops.circular;
  DrawRecords& r = part.loops;
  SampleStatistics& s = r.statistics;
  part.pair.colour = c.colour;
  if (r.retake.pending != Retake::kNone) return RetakeCircularStep(part);
  r.previousSample = true;
  const float old = c.angle;
  c.keptAngle = old;
  c.angle = AngleAfter(c, c.angle, s.nextStep, r.radialValue);
  WriteSamples(part);
  if (c.angle < kPi && c.angle != old) {
    part.script.pc = c.bodyStart;
    return;
  }
  r.previousSample = false;
  s.nextStep = 0.0f;
  c.angle = -kPi;
  r.retake.jumpAhead[0] = false;
  KeepRetaken(r.retake, 1, s.rowLargestDistance);
  float& e = c.radialStep;
  if (!r.previousRow) {
    e = s.rowSmallestPixel;
    r.previousRow = true;
    // The first ring step, one pixel in object units, may pass the last ring of a short cylinder
    // or a narrow ring at once: it is halved until it lands inside, and within the first half of
    // the rings, as a DRAW loop's first step.
    const float last = c.kind == CircularKind::kSphere ? kHalfPi : 1.0f;
    const float half = c.kind == CircularKind::kSphere ? kHalfPi : 0.5f;
    for (int n = 0; n < 64 && (c.radial + RingParameterStep(c, e, r.radialValue) > last ||
                               RingParameterStep(c, e, r.radialValue) > half);
         ++n) {
      if (c.radial + RingParameterStep(c, e * 0.5f, r.radialValue) == c.radial) break;
      e *= 0.5f;
    }
  } else {
    const float d = s.rowLargestDistance;
    e = d > 0.0f ? e / d : s.rowSmallestPixel;
  }
  s.rowSmallestPixel = 0.0f;
  s.rowLargestDistance = 0.0f;
  const bool more = NextRing(c, RingParameterStep(c, e, r.radialValue));
  WriteSamples(part);
  if (more) {
    part.script.pc = c.bodyStart;
    return;
  }
  LoopScope(part, 1).letters = LoopScope(part, 0).letters;
  EndCircular(part);
}

// DISK and CYLINDER: the four letters, then x, y, r1, r2 (DISK) or u, v, w, l, r1, r2 (CYLINDER)
// from token 9 on.
void RunRing(ObjectPartRun& part, const TokenLine& tokens, CircularKind kind) {
  StartCircular(part, tokens, kind);
  CircularLoop& c = part.loops.circular;
  c.letters = {LetterAt(tokens, 1), LetterAt(tokens, 3), LetterAt(tokens, 5), LetterAt(tokens, 7)};
  if (kind == CircularKind::kDisk) {
    const auto [x, y, r1, r2] = Values<4>(tokens, LoopScope(part, 0), 9);
    c.centre = Point3{x, y, 0.0f};
    c.r1 = r1;
    c.r2 = r2;
  } else {
    const auto [u, v, w, l, r1, r2] = Values<6>(tokens, LoopScope(part, 0), 9);
    c.centre = Point3{u, v, w};
    c.length = l;
    c.r1 = r1;
    c.r2 = r2;
  }
  c.ringRadius = c.r1;
  WriteSample(c, LoopScope(part, 0), c.angle, TurnOf(c.angle), c.ringRadius, 0.0f, 0.0f, 0.0f);
  BeginCircular(part);
}

}  // namespace

void RunDisk(ObjectPartRun& part, const TokenLine& tokens) { RunRing(part, tokens, CircularKind::kDisk); }

void RunCylinder(ObjectPartRun& part, const TokenLine& tokens) { RunRing(part, tokens, CircularKind::kCylinder); }

void RunSphere(ObjectPartRun& part, const TokenLine& tokens) {
  // The longitude and latitude letters hold the first sample's before the values are read.
  VariableScope& main = LoopScope(part, 0);
  const std::array<int, 4> letters{LetterAt(tokens, 1), LetterAt(tokens, 3), -1, -1};
  SetLetter(main, letters[0], -kPi);
  SetLetter(main, letters[1], -kHalfPi);
  const auto [x, y, z, r] = Values<4>(tokens, main, 5);
  if (r == 0.0f) {
    // Nothing to draw: the body runs once as plain lines and no circular loop is left running.
    // Inside the body of a running loop it still counts as a second loop, so that the part's
    // check reports it rather than this statement taking over the running loop's records.
    if (DrawLoopsActive(part.draw) || part.draw.circularCount > 0) ++part.draw.circularCount;
    return;
  }
  StartCircular(part, tokens, CircularKind::kSphere);
  CircularLoop& c = part.loops.circular;
  c.letters = letters;
  c.centre = Point3{x, y, z};
  c.r1 = r;
  c.radial = -kHalfPi;
  c.radialStep = kPi / static_cast<float>(c.angleCount > 0 ? c.angleCount : 1);
  c.radialCount = c.angleCount;
  c.radialSine = Sine(c.radial);
  WriteSample(c, main, c.angle, TurnOf(c.angle), 0.0f, c.radial, c.radialSine, c.radial);
  BeginCircular(part);
}

bool PlanCircularRetake(ObjectPartRun& part, Retake what, float gap) {
  DrawRecords& r = part.loops;
  CircularLoop& c = r.circular;
  const bool ring = what == Retake::kRow;
  float& step = ring ? c.radialStep : r.statistics.nextStep;
  const RetakeDecision decision = DecideRetake(r.retake, ring ? 1 : 0, step, gap, part.params);
  if (!decision.retake) {
    step = decision.step;
    return false;
  }
  const float smaller = decision.step;
  const float kept = ring ? c.previousRadial : c.keptAngle;
  const float value = ring ? kept + RingParameterStep(c, smaller, r.radialValue)
                           : AngleAfter(c, kept, smaller, r.radialValue);
  if (!(smaller > 0.0f) || value == kept) return false;
  r.retake.pending = what;
  r.retake.value = value;
  r.retake.step = smaller;
  return true;
}

void AdvanceCircularLoop(ObjectPartRun& part) {
  if (part.script.drawing->drawingMode > 0) {
    AdvanceMeshCircular(part);
  } else {
    AdvanceAdaptiveCircular(part);
  }
}

}  // namespace quendix
