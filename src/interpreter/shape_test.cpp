// TestShape: crossing counts of marked edges and ellipse tests, combined per group.
#include "interpreter/shape_test.h"

#include <cmath>

#include "script/evaluator.h"

namespace quendix {
namespace {

struct ShapeReader {
  const TokenLine& tokens;
  VariableScope& scope;
  int pos;  // the token before the next expression

  // The next expression, taken from the token after pos; pos moves to the token that ended it.
  float Next() {
    pos = Evaluate(tokens, scope, pos + 1);
    return scope.result;
  }
  int Mark() const { return KindAt(tokens, pos); }
};

bool IsEdgeMark(int kind) { return kind >= kTokenArrowLeft && kind <= kTokenArrowDown; }

// The vote of one edge from (x0, y0) to (x1, y1): +1 when the point lies on the marked side of
// the edge where the edge spans its coordinate, -1 on the other side, 0 when it does not span it.
int EdgeVote(int mark, float x0, float y0, float x1, float y1, float u, float v) {
  if (mark == kTokenArrowLeft || mark == kTokenArrowRight) {
    if (!((y0 <= v && v < y1) || (y1 <= v && v < y0))) return 0;
    const float xc = x0 + (v - y0) * (x0 - x1) / (y0 - y1);
    const bool marked = mark == kTokenArrowLeft ? xc >= u : xc <= u;
    return marked ? 1 : -1;
  }
  if (!((x0 <= u && u < x1) || (x1 <= u && u < x0))) return 0;
  const float yc = y0 + (u - x0) * (y0 - y1) / (x0 - x1);
  const bool marked = mark == kTokenArrowUp ? yc <= v : yc >= v;
  return marked ? 1 : -1;
}

// The vote of an ellipse around (x0, y0); pos stands on its mark.
int EllipseVote(ShapeReader& reader, float x0, float y0, float u, float v) {
  const int mark = reader.Mark();
  const float rx = reader.Next();
  const float ry = reader.Mark() == kTokenComma ? reader.Next() : rx;
  const float dx = rx > 0.0f ? (x0 - u) / rx : 0.0f;
  const float dy = ry > 0.0f ? (y0 - v) / ry : 0.0f;
  const double d = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  const bool inside = mark == kTokenEllipseInside ? d <= 1.0 : d >= 1.0;
  return inside ? 1 : -1;
}

// The sum of the votes of one shape, from its start point to the token after its last element.
int ShapeVotes(ShapeReader& reader, float u, float v) {
  float x0 = reader.Next();
  float y0 = reader.Next();
  const int mark = reader.Mark();
  if (mark == kTokenEllipseInside || mark == kTokenEllipseOutside) return EllipseVote(reader, x0, y0, u, v);
  int votes = 0;
  while (IsEdgeMark(reader.Mark())) {
    const int edge = reader.Mark();
    const float x1 = reader.Next();
    const float y1 = reader.Next();
    votes += EdgeVote(edge, x0, y0, x1, y1, u, v);
    x0 = x1;
    y0 = y1;
  }
  return votes;
}

}  // namespace

int TestShape(const TokenLine* tokens, VariableScope& scope, int start, float u, float v) {
  if (tokens == nullptr) {
    scope.scratch = 0;
    return start;
  }
  ShapeReader reader{*tokens, scope, start};
  int result = 0;
  while (true) {
    int group = 0;  // undecided; 1 inside; -1 vetoed by a shape the point lies outside of
    while (true) {
      const int votes = ShapeVotes(reader, u, v);
      if (votes < 0) group = -1;
      if (votes > 0 && group == 0) group = 1;
      if (reader.Mark() != kTokenNextShape) break;
    }
    if (group == 1) result = 1;
    if (reader.Mark() != kTokenNextGroup) break;
  }
  scope.scratch = static_cast<std::int16_t>(result);
  return reader.pos;
}

}  // namespace quendix
