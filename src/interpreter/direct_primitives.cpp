// POLYGON and PLOT on the rasteriser and the depth-tested pixel write.
#include "interpreter/direct_primitives.h"

#include <array>

#include "render/depth_buffer.h"
#include "render/rasteriser.h"
#include "script/evaluator.h"
#include "script/keywords.h"

namespace quendix {
namespace {

// Reads corner coordinates straight from a statement's tokens, carries them into camera space and
// hands them to the rasteriser or the pixel write. Both statements use TransformedPointAt, whose
// returned index lets a polygon go on to its next corner.
constexpr int kMaxPolygonCorners = 16;

// The point x, y, z whose first expression starts at token index, carried into camera space.
// Returns the index of the token that ended z.
int TransformedPointAt(ObjectPartRun& part, const TokenLine& tokens, int index, Point3& point) {
  VariableScope& scope = *part.script.scope;
  // Each Evaluate puts its value in scope.result, so the value is copied out before the next call;
  // index + 1 steps over the token that ended the expression before.
  index = Evaluate(tokens, scope, index);
  point.x = scope.result;
  index = Evaluate(tokens, scope, index + 1);
  point.y = scope.result;
  index = Evaluate(tokens, scope, index + 1);
  point.z = scope.result;
  TransformPoint(point, part.own, *part.action, part.render->view.camera);
  return index;
}

}  // namespace

void RunPolygon(ObjectPartRun& part, const TokenLine& tokens) {
  const bool wire = part.script.drawing->wireFlag != 0;
  if (wire) part.pair.luster = 0;
  std::array<Point3, kMaxPolygonCorners> corners;
  int count = 0;
  int index = 0;
  // The first corner starts at token 1. After 16 corners the loop ends even if another colon
  // follows, which keeps count inside the array.
  do {
    index = TransformedPointAt(part, tokens, index + 1, corners[static_cast<std::size_t>(count++)]);
  } while (KindAt(tokens, index) == kTokenColon && count < kMaxPolygonCorners);
  RenderBuffers& buffers = part.render->buffers;
  DrawSegment(corners[0], corners[static_cast<std::size_t>(count - 1)], buffers, part.params, part.pair);
  if (count <= 2) return;
  for (int i = 0; i + 1 < count; ++i) {
    DrawSegment(corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i + 1)], buffers, part.params,
                part.pair);
  }
  if (wire) return;
  // Four corners give the triangles 0-1-2 and 0-2-3.
  for (int i = 1; i + 1 < count; ++i) {
    FillTriangle(corners[0], corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i + 1)], buffers,
                 part.params, part.pair);
  }
}

void RunPlot(ObjectPartRun& part, const TokenLine& tokens) {
  Point3 point;
  TransformedPointAt(part, tokens, 1, point);
  // Written as a negation so that a NaN depth is refused too; it has to come before the divisions
  // by z.
  if (!(point.z >= 1.0f)) return;
  const CameraView& view = part.render->view;
  const float sx = view.hs * point.x / point.z;
  const float sy = view.vs * point.y / point.z;
  if (sx > -160.0f && sx < 160.0f && sy > -100.0f && sy < 100.0f) {
    PlotPixel(sx, sy, point.z, part.render->buffers, part.pair);
  }
}

}  // namespace quendix
