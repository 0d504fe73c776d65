// The position-list statements: operands read from the line, the geometry done by render/.
#include "interpreter/transform_statements.h"

#include "script/assignment.h"
#include "script/evaluator.h"

namespace quendix {
namespace {

// The axis named by the letter X, Y or Z at token index: 0, 1, 2; -1 for anything else.
int AxisAt(const TokenLine& tokens, int index) {
  const int kind = KindAt(tokens, index);
  // A letter token's kind is compared as its character code, so Y gives 'Y' - 'X' = 1. Callers
  // test for the -1 before they touch a list.
  return kind >= 'X' && kind <= 'Z' ? kind - 'X' : -1;
}

// Evaluates the expression at first into value; returns the index of the token that ended it.
int EvaluateInto(const TokenLine& tokens, VariableScope& scope, int first, float& value) {
  const int end = Evaluate(tokens, scope, first);
  // The value comes back through the scope, which the next expression on the line uses as well, so
  // it is copied out before anything else is evaluated.
  value = scope.result;
  return end;
}

// Evaluates "x, y, z" from first; returns the index of the token after z.
int EvaluatePoint(const TokenLine& tokens, VariableScope& scope, int first, Point3& point) {
  int end = EvaluateInto(tokens, scope, first, point.x);
  // Each call returns the index of the separator that ended its expression, and the + 1 steps over
  // it to the next operand.
  end = EvaluateInto(tokens, scope, end + 1, point.y);
  return EvaluateInto(tokens, scope, end + 1, point.z);
}

}  // namespace

void RunShift(const TokenLine& tokens, VariableScope& scope, PositionList& list) {
  float distance = 0.0f;
  // Token 0 is the keyword, 1 the axis letter and 2 the comma, so the expression starts at 3. It
  // is evaluated before the axis is looked at, so its errors count even when nothing is appended.
  EvaluateInto(tokens, scope, 3, distance);
  const int axis = AxisAt(tokens, 1);
  if (axis >= 0) AppendShift(list, axis, distance);
}

void RunRotate(const TokenLine& tokens, VariableScope& scope, PositionList& list) {
  float angle = 0.0f;
  EvaluateInto(tokens, scope, 3, angle);
  const int axis = AxisAt(tokens, 1);
  if (axis >= 0) AppendRotation(list, axis, angle);
}

void RunPosition(const TokenLine& tokens, VariableScope& scope, PositionList& list) {
  Point3 position;
  EvaluatePoint(tokens, scope, 1, position);
  AppendPosition(list, position);
}

void RunPolar(const TokenLine& tokens, VariableScope& scope, PositionList& list) {
  float r = 0.0f;
  float a = 0.0f;
  // The radius may span several tokens, so the start of the angle is known only from where the
  // radius ended.
  const int end = EvaluateInto(tokens, scope, 3, r);
  EvaluateInto(tokens, scope, end + 1, a);
  const int axis = AxisAt(tokens, 1);
  if (axis >= 0) AppendPolar(list, axis, r, a);
}

void RunAlign(const TokenLine& tokens, VariableScope& scope, PositionList& list) {
  Point3 target;
  EvaluatePoint(tokens, scope, 3, target);
  const int axis = AxisAt(tokens, 1);
  if (axis >= 0) AlignList(list, axis, target);
}

void RunDisplace(const TokenLine& tokens, VariableScope& scope, const PositionList& list) {
  // The origin is read once, before the stores; the letters stand at 1, 3 and 5 with commas
  // between them.
  const Point3 origin = ListOrigin(list);
  StoreInLetter(tokens, 1, scope, origin.x);
  StoreInLetter(tokens, 3, scope, origin.y);
  StoreInLetter(tokens, 5, scope, origin.z);
}

void RunDirection(const TokenLine& tokens, VariableScope& scope, PositionList& camera) {
  Point3 target;
  // No axis letter comes first here, so the point starts right after the keyword.
  EvaluatePoint(tokens, scope, 1, target);
  AimCamera(camera, target);
}

void RunConvert(const TokenLine& tokens, VariableScope& scope, const PositionList& own, const PositionList& action,
                const CameraView& view) {
  Point3 p;
  // The index of TO, from which both letters are found. If each coordinate is a single token, TO
  // is token 6, A is 7 and B is 9.
  const int to = EvaluatePoint(tokens, scope, 1, p);
  // Rewrites p in place, so the divisions below use the transformed depth. For example x = 2, z =
  // 4 and a scale of 100 give 50.
  TransformPoint(p, own, action, view.camera);
  StoreInLetter(tokens, to + 1, scope, p.x * view.hs / p.z);
  StoreInLetter(tokens, to + 3, scope, p.y * view.vs / p.z);
}

void RunCompass(const TokenLine& tokens, VariableScope& scope, const CameraView& view) {
  float x = 0.0f;
  float y = 0.0f;
  const int comma = EvaluateInto(tokens, scope, 1, x);
  const int to = EvaluateInto(tokens, scope, comma + 1, y);
  // Moves the pixel to offsets from the centre: (160, 100) becomes (0, 0) and (0, 0) becomes
  // (-160, -100).
  const RayDirection ray = ViewingRayDirection(view.camera, view.hs, view.vs, x - 160.0f, y - 100.0f);
  StoreInLetter(tokens, to + 1, scope, ray.azimuth);
  StoreInLetter(tokens, to + 3, scope, ray.elevation);
}

}  // namespace quendix
