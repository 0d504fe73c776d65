// Position lists: the entry operations, the point transform and the list-building moves.
#include "render/position_list.h"

#include <cmath>

#include "render/float_functions.h"

namespace quendix {

PlanePolar PolarInPlane(const Point3& p, int a, int b) {
  return PlanePolar{std::hypot(static_cast<double>(p[a]), static_cast<double>(p[b])),
                    std::atan2(static_cast<double>(p[a]), static_cast<double>(p[b]))};
}

// One sincos call, which gives the bits of sin and cos at half the cost of the two (an optimised
// build makes it of the two calls only where it sees them side by side).
void TurnPolar(Point3& p, int a, int b, PlanePolar polar, float angle) {
  const double t = polar.angle + angle;
  double sine = 0.0, cosine = 0.0;
  ::sincos(t, &sine, &cosine);
  p[a] = static_cast<float>(polar.radius * sine);
  p[b] = static_cast<float>(polar.radius * cosine);
}

void RotateInPlane(Point3& p, int a, int b, float angle) {
  if (angle == 0.0f || (p[a] == 0.0f && p[b] == 0.0f)) return;
  TurnPolar(p, a, b, PolarInPlane(p, a, b), angle);
}

// Out of line, so that a transform of shifts alone runs without a call or its frame.
[[gnu::noinline]] void ApplyRotation(Point3& p, float value, int kind) {
  switch (kind) {
    case kRotateX: RotateInPlane(p, 1, 2, value); break;
    case kRotateY: RotateInPlane(p, 2, 0, value); break;
    default: RotateInPlane(p, 0, 1, value); break;
  }
}

void UndoEntry(Point3& p, float value, int kind) { ApplyEntry(p, -value, kind); }

namespace {

// A shift entry applied to a point held in registers (the same addition as ApplyEntry's); false,
// with the point left alone, for an entry of another kind.
bool Shift(float& x, float& y, float& z, float value, int kind) {
  switch (kind) {
    case kShiftX: x += value; return true;
    case kShiftY: y += value; return true;
    case kShiftZ: z += value; return true;
    default: return false;
  }
}

[[gnu::noinline]] void TransformWithRotations(Point3& p, const PositionList& own, const PositionList& action,
                                              const PositionList& camera) {
  for (int i = own.count - 1; i >= own.first; --i) ApplyEntry(p, own.value[i], own.kind[i]);
  for (int i = action.count - 1; i >= action.first; --i) ApplyEntry(p, action.value[i], action.kind[i]);
  for (int i = camera.first; i < camera.count; ++i) UndoEntry(p, camera.value[i], camera.kind[i]);
}

}  // namespace

// The lists of most parts hold shifts alone (POSITION, SHIFT): those are added in registers,
// without the frame the rotations' calls need. At the first entry of another kind the point
// starts again from the beginning on the general path.
void TransformPoint(Point3& p, const PositionList& own, const PositionList& action, const PositionList& camera) {
  float x = p.x, y = p.y, z = p.z;
  for (int i = own.count - 1; i >= own.first; --i) {
    if (!Shift(x, y, z, own.value[i], own.kind[i])) return TransformWithRotations(p, own, action, camera);
  }
  for (int i = action.count - 1; i >= action.first; --i) {
    if (!Shift(x, y, z, action.value[i], action.kind[i])) return TransformWithRotations(p, own, action, camera);
  }
  for (int i = camera.first; i < camera.count; ++i) {
    if (!Shift(x, y, z, -camera.value[i], camera.kind[i])) return TransformWithRotations(p, own, action, camera);
  }
  p = Point3{x, y, z};
}

void AppendEntry(PositionList& list, int kind, float value) {
  if (list.count < 0 || list.count >= kPositionListEntries) return;
  list.kind[list.count] = static_cast<std::int16_t>(kind);
  list.value[list.count] = value;
  ++list.count;
}

Point3 ListOrigin(const PositionList& list) {
  Point3 origin;
  for (int i = list.count - 1; i >= list.first; --i) ApplyEntry(origin, list.value[i], list.kind[i]);
  return origin;
}

void AppendShift(PositionList& list, int axis, float distance) { AppendEntry(list, kShiftX + axis, distance); }

void AppendRotation(PositionList& list, int axis, float angle) { AppendEntry(list, kRotateX + axis, angle); }

void AppendPosition(PositionList& list, Point3 position) {
  for (int axis = 0; axis < 3; ++axis) AppendShift(list, axis, position[axis]);
}

void AppendPolar(PositionList& list, int axis, float r, float a) {
  AppendShift(list, (axis + 1) % 3, r * FloatCos(a));
  AppendShift(list, (axis + 2) % 3, -r * FloatSin(a));
}

void AlignList(PositionList& list, int axis, Point3 target) {
  // The plane indices (p, q, r) of each axis: the axis itself, then the two it turns through.
  static constexpr int kPlanes[3][3] = {{0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
  const int p = kPlanes[axis][0];
  const int q = kPlanes[axis][1];
  const int r = kPlanes[axis][2];
  const Point3 origin = ListOrigin(list);
  const Point3 d{target.x - origin.x, target.y - origin.y, target.z - origin.z};
  list.first = list.count;
  AppendPosition(list, origin);
  const bool flat = d[q] == 0.0f && d[p] == 0.0f;
  AppendRotation(list, r, flat ? 0.0f : FloatAtan2(d[q], d[p]));
  const float across = FloatHypot(d[p], d[q]);
  AppendRotation(list, q, d[r] == 0.0f && across == 0.0f ? 0.0f : -FloatAtan2(d[r], across));
}

void AimCamera(PositionList& camera, Point3 target) {
  Point3 eye;
  for (int i = camera.count - 1; i >= 0; --i) {
    UndoEntry(eye, camera.value[i], camera.kind[i]);
    UndoEntry(target, camera.value[i], camera.kind[i]);
  }
  camera.first = 0;
  camera.count = 0;
  AppendPosition(camera, Point3{-eye.x, -eye.y, -eye.z});
  const bool above = target.x == 0.0f && target.z == 0.0f;
  AppendEntry(camera, kRotateY, above ? 0.0f : -FloatAtan2(target.x, target.z));
  AppendEntry(camera, kRotateX, target.y == 0.0f ? 0.0f : FloatAtan2(target.y, FloatHypot(target.x, target.z)));
}

RayDirection ViewingRayDirection(const PositionList& camera, float hs, float vs, float sx, float sy) {
  constexpr float kFar = 1e15f;
  Point3 p{sx / hs * kFar, sy / vs * kFar, kFar};
  for (int i = camera.count - 1; i >= 0; --i) ApplyEntry(p, camera.value[i], camera.kind[i]);
  return RayDirection{FloatAtan2(p.x, p.z), FloatAtan2(p.y, FloatHypot(p.x, p.z))};
}

}  // namespace quendix
