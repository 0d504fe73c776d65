// Position lists: the entry operations, the point transform and the list-building moves.
#include "render/position_list.h"

#include <cmath>

#include "render/float_functions.h"

namespace quendix {

PlaneTurn TurnOfAngle(float angle) {
  PlaneTurn turn;
  ::sincos(static_cast<double>(angle), &turn.sine, &turn.cosine);
  return turn;
}

void RotateInPlane(Point3& p, int a, int b, float angle) {
  if (angle == 0.0f || (p[a] == 0.0f && p[b] == 0.0f)) return;
  TurnInPlane(p, a, b, TurnOfAngle(angle));
}

namespace {

// The rotation of kind 3..5 by an angle whose turn is given.
void RotateByKind(Point3& p, float value, PlaneTurn turn, int kind) {
  switch (kind) {
    case kRotateX: RotateInPlaneBy(p, 1, 2, value, turn); break;
    case kRotateY: RotateInPlaneBy(p, 2, 0, value, turn); break;
    default: RotateInPlaneBy(p, 0, 1, value, turn); break;
  }
}

bool IsRotation(int kind) { return kind >= kRotateX && kind <= kRotateZ; }

}  // namespace

// Out of line, so that the inline ApplyEntry stays small for its shifts.
[[gnu::noinline]] void ApplyRotation(Point3& p, float value, int kind) {
  if (value == 0.0f) return;  // no turn to make
  RotateByKind(p, value, TurnOfAngle(value), kind);
}

void UndoEntry(Point3& p, float value, int kind) { ApplyEntry(p, -value, kind); }

void ApplyListEntry(Point3& p, const PositionList& list, int i) {
  const int kind = list.kind[static_cast<std::size_t>(i)];
  const float value = list.value[static_cast<std::size_t>(i)];
  if (IsRotation(kind)) return RotateByKind(p, value, list.turn[static_cast<std::size_t>(i)], kind);
  ApplyEntry(p, value, kind);
}

// sin is odd and cos even, bit for bit: the reversed turn is the turn of the negated value.
void UndoListEntry(Point3& p, const PositionList& list, int i) {
  const int kind = list.kind[static_cast<std::size_t>(i)];
  const float value = list.value[static_cast<std::size_t>(i)];
  if (IsRotation(kind)) return RotateByKind(p, -value, Reversed(list.turn[static_cast<std::size_t>(i)]), kind);
  ApplyEntry(p, -value, kind);
}

namespace {

// Turns the pair (a, b) as TurnInPlane does, with its two skips.
inline void TurnPair(float& a, float& b, float value, double sine, double cosine) {
  if (value == 0.0f || (a == 0.0f && b == 0.0f)) return;
  const double pa = a;
  const double pb = b;
  a = static_cast<float>(pa * cosine + pb * sine);
  b = static_cast<float>(pb * cosine - pa * sine);
}

// ApplyListEntry (or, with kUndo, UndoListEntry) on a point held in registers.
template <bool kUndo>
inline void EntryInRegisters(float& x, float& y, float& z, const PositionList& list, int i) {
  const auto at = static_cast<std::size_t>(i);
  const float value = kUndo ? -list.value[at] : list.value[at];
  const double sine = kUndo ? -list.turn[at].sine : list.turn[at].sine;
  const double cosine = list.turn[at].cosine;
  switch (list.kind[at]) {
    case kShiftX: x += value; break;
    case kShiftY: y += value; break;
    case kShiftZ: z += value; break;
    case kRotateX: TurnPair(y, z, value, sine, cosine); break;
    case kRotateY: TurnPair(z, x, value, sine, cosine); break;
    case kRotateZ: TurnPair(x, y, value, sine, cosine); break;
    default: break;
  }
}

}  // namespace

// The point stays in registers through the three lists: each entry is the same addition or turn
// as ApplyListEntry's, in the same order, so the bits are those of the entries applied one by one.
void TransformPoint(Point3& p, const PositionList& own, const PositionList& action, const PositionList& camera) {
  float x = p.x, y = p.y, z = p.z;
  for (int i = own.count - 1; i >= own.first; --i) EntryInRegisters<false>(x, y, z, own, i);
  for (int i = action.count - 1; i >= action.first; --i) EntryInRegisters<false>(x, y, z, action, i);
  for (int i = camera.first; i < camera.count; ++i) EntryInRegisters<true>(x, y, z, camera, i);
  p = Point3{x, y, z};
}

void AppendEntry(PositionList& list, int kind, float value) {
  if (list.count < 0 || list.count >= kPositionListEntries) return;
  list.kind[list.count] = static_cast<std::int16_t>(kind);
  list.value[list.count] = value;
  list.turn[list.count] = IsRotation(kind) ? TurnOfAngle(value) : PlaneTurn{};
  ++list.count;
}

Point3 ListOrigin(const PositionList& list) {
  Point3 origin;
  for (int i = list.count - 1; i >= list.first; --i) ApplyListEntry(origin, list, i);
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
    UndoListEntry(eye, camera, i);
    UndoListEntry(target, camera, i);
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
  for (int i = camera.count - 1; i >= 0; --i) ApplyListEntry(p, camera, i);
  return RayDirection{FloatAtan2(p.x, p.z), FloatAtan2(p.y, FloatHypot(p.x, p.z))};
}

}  // namespace quendix
