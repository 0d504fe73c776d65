// DISTANCE, ZBUFFER and GAPFILL: operands read from the line, the buffers reached through render/.
#include "interpreter/depth_statements.h"

#include <cmath>

#include "render/depth_buffer.h"
#include "render/gap_fill.h"
#include "script/assignment.h"
#include "script/evaluator.h"

namespace quendix {
namespace {

// Evaluates "x, y" from token 1 into the script pixel position, truncated toward zero; returns
// the index of the token after y.
int EvaluatePixel(const TokenLine& tokens, VariableScope& scope, float& x, float& y) {
  const int comma = Evaluate(tokens, scope, 1);
  x = std::trunc(scope.result);
  const int end = Evaluate(tokens, scope, comma + 1);
  y = std::trunc(scope.result);
  return end;
}

}  // namespace

void RunDistance(const TokenLine& tokens, VariableScope& scope, RenderBuffers& buffers) {
  float x = 0.0f;
  float y = 0.0f;
  const int equals = EvaluatePixel(tokens, scope, x, y);
  Evaluate(tokens, scope, equals + 1);
  SetDepthAtScriptPixel(buffers, x, y, scope.result);
}

void RunZbuffer(const TokenLine& tokens, VariableScope& scope, const CameraView& view, const RenderBuffers& buffers) {
  float x = 0.0f;
  float y = 0.0f;
  const int to = EvaluatePixel(tokens, scope, x, y);
  const float depth = DepthAtScriptPixel(buffers, x, y);
  StoreInLetter(tokens, to + 1, scope, depth / view.hs * (x - 160.0f));
  StoreInLetter(tokens, to + 3, scope, depth / view.vs * (y - 100.0f));
  StoreInLetter(tokens, to + 5, scope, depth);
}

void RunGapfill(RenderBuffers& buffers) { FillGaps(buffers); }

}  // namespace quendix
