// PositionList: up to 30 elementary shifts and rotations that carry a point between coordinates.
#pragma once

#include <array>
#include <cstdint>

namespace quendix {

constexpr int kPositionListEntries = 30;

// Entry kinds: shifts along x, y, z (value = distance), rotations about x, y, z (value = radians).
enum PositionKind : std::int16_t {
  kShiftX = 0,
  kShiftY = 1,
  kShiftZ = 2,
  kRotateX = 3,
  kRotateY = 4,
  kRotateZ = 5,
};

// The sine and cosine of a turn's angle, in double precision: what a turn of a point multiplies by.
struct PlaneTurn {
  double sine = 0.0;
  double cosine = 1.0;
};
// sin and cos of the angle (as a double), from one sincos call.
PlaneTurn TurnOfAngle(float angle);
// The same turn the other way: the angle negated.
inline PlaneTurn Reversed(PlaneTurn turn) { return PlaneTurn{-turn.sine, turn.cosine}; }

// Only entries first to count - 1 take part; loops and calls restore first and count on return.
// Each entry keeps the turn of its value, made when the entry is appended (the identity for a
// shift), so that the points a list carries are turned without trigonometry.
struct PositionList {
  std::int16_t first = 0;
  std::int16_t count = 0;
  std::array<std::int16_t, kPositionListEntries> kind{};
  std::array<float, kPositionListEntries> value{};
  std::array<PlaneTurn, kPositionListEntries> turn{};
};

// A point of object, world or camera space; axis 0 is x, 1 is y, 2 is z.
struct Point3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
};

// Turns components a and b of p by angle: a' = a cos + b sin, b' = b cos - a sin, computed in
// double precision and stored as float32. Nothing happens for angle 0 or when p[a] and p[b] are
// both 0.
void RotateInPlane(Point3& p, int a, int b, float angle);
// The same turn with its sine and cosine made beforehand (turn = TurnOfAngle(angle)): the very bits
// RotateInPlane gives. The skips are the caller's: angle 0 and the pair (0, 0).
inline void TurnInPlane(Point3& p, int a, int b, PlaneTurn turn) {
  const double pa = p[a];
  const double pb = p[b];
  p[a] = static_cast<float>(pa * turn.cosine + pb * turn.sine);
  p[b] = static_cast<float>(pb * turn.cosine - pa * turn.sine);
}
// RotateInPlane by a turn made beforehand: the skip of angle 0 and of the pair (0, 0) included.
inline void RotateInPlaneBy(Point3& p, int a, int b, float angle, PlaneTurn turn) {
  if (angle == 0.0f || (p[a] == 0.0f && p[b] == 0.0f)) return;
  TurnInPlane(p, a, b, turn);
}

// Kinds 3..5 of ApplyEntry: rotations in the planes (y, z), (z, x), (x, y) by value, whose turn
// is made here.
void ApplyRotation(Point3& p, float value, int kind);
// Kinds 0..2 add value to that component; 3..5 rotate in the planes (y, z), (z, x), (x, y).
// Other kinds do nothing. Inline, so that a shift costs no call.
inline void ApplyEntry(Point3& p, float value, int kind) {
  switch (kind) {
    case kShiftX: p.x += value; break;
    case kShiftY: p.y += value; break;
    case kShiftZ: p.z += value; break;
    case kRotateX:
    case kRotateY:
    case kRotateZ: ApplyRotation(p, value, kind); break;
    default: break;
  }
}
// ApplyEntry with the value negated.
void UndoEntry(Point3& p, float value, int kind);
// ApplyEntry and UndoEntry of entry i of the list, its rotations by the turn the entry keeps:
// the bits the value gives.
void ApplyListEntry(Point3& p, const PositionList& list, int i);
void UndoListEntry(Point3& p, const PositionList& list, int i);
// Carries p in place from a part's coordinates into camera space: the own list's active entries,
// last first, then the action list's, last first, then the camera list's undone, first to last.
void TransformPoint(Point3& p, const PositionList& own, const PositionList& action, const PositionList& camera);

// Appends one entry; when all 30 slots are taken the entry is dropped (the interpreters report a
// list of 30 entries as an overflow after the statement).
void AppendEntry(PositionList& list, int kind, float value);
// (0, 0, 0) carried through the list's active entries, last first: where the list's current
// origin lies in its base coordinates.
Point3 ListOrigin(const PositionList& list);

// SHIFT, ROTATE, POSITION and POLAR entries; axis is 0, 1, 2 for X, Y, Z.
void AppendShift(PositionList& list, int axis, float distance);
void AppendRotation(PositionList& list, int axis, float angle);
void AppendPosition(PositionList& list, Point3 position);
// Two shifts in the plane at right angles to axis: r cos a along the next axis, -r sin a along
// the one after (X: y then z; Y: z then x; Z: x then y).
void AppendPolar(PositionList& list, int axis, float r, float a);
// Turns the local axis towards target (base coordinates), keeping the current origin: every
// earlier entry becomes inactive and five entries follow (origin shifts and two rotations).
void AlignList(PositionList& list, int axis, Point3 target);
// Replaces the camera list by five entries that keep the camera where it stands and aim it at
// target (world coordinates).
void AimCamera(PositionList& camera, Point3 target);

// The viewing ray through centre-relative projection position (sx, sy), back in world
// coordinates: azimuth atan2(x, z) and elevation atan2(y, hypot(x, z)) of a point 1e15 along it.
struct RayDirection {
  float azimuth = 0.0f;
  float elevation = 0.0f;
};
RayDirection ViewingRayDirection(const PositionList& camera, float hs, float vs, float sx, float sy);

}  // namespace quendix
