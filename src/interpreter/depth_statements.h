// The depth-buffer statements of object parts, DISTANCE and ZBUFFER, and GAPFILL of the action details.
#pragma once

#include "render/render_context.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// DISTANCE x, y = v: the depth at script pixel (x, y) becomes v; colour and luster stay. A
// position off the screen writes nothing.
void RunDistance(const TokenLine& tokens, VariableScope& scope, RenderBuffers& buffers);
// ZBUFFER x, y TO U, V, W: the camera-space point seen at script pixel (x, y), from its depth d:
// U := d / hs * (x - 160), V := d / vs * (y - 100), W := d. An empty pixel, or a position off
// the screen, has the depth 1e15.
void RunZbuffer(const TokenLine& tokens, VariableScope& scope, const CameraView& view, const RenderBuffers& buffers);
// GAPFILL: FillGaps over the picture; stops early when a key or code is waiting.
void RunGapfill(RenderBuffers& buffers);

}  // namespace quendix
