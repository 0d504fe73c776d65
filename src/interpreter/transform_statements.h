// The statements that build and read position lists: SHIFT, ROTATE, POSITION, POLAR, ALIGN,
// DISPLACE, DIRECTION, and the projection queries CONVERT and COMPASS.
#pragma once

#include "render/position_list.h"
#include "render/render_context.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Each executor takes a well-formed line (it passed the syntax check) whose first token is its
// keyword. Expression errors count in scope.mathErrors; the interpreter reports them, and a list
// of 30 entries, after the statement. A statement appends only the entries that still fit.

// SHIFT axis, e: one shift along X, Y or Z.
void RunShift(const TokenLine& tokens, VariableScope& scope, PositionList& list);
// ROTATE axis, e: one rotation about X, Y or Z (radians).
void RunRotate(const TokenLine& tokens, VariableScope& scope, PositionList& list);
// POSITION x, y, z: shifts along x, y and z, in that order.
void RunPosition(const TokenLine& tokens, VariableScope& scope, PositionList& list);
// POLAR axis, r, a: two shifts in the plane at right angles to the axis.
void RunPolar(const TokenLine& tokens, VariableScope& scope, PositionList& list);
// ALIGN axis, x, y, z: turns the local axis towards (x, y, z), keeping the current origin.
void RunAlign(const TokenLine& tokens, VariableScope& scope, PositionList& list);
// DISPLACE U, V, W: the three letters receive the list's current origin in its base coordinates.
void RunDisplace(const TokenLine& tokens, VariableScope& scope, const PositionList& list);
// DIRECTION x, y, z (camera details): aims the camera at (x, y, z), replacing the camera list.
void RunDirection(const TokenLine& tokens, VariableScope& scope, PositionList& camera);
// CONVERT x, y, z TO A, B (object parts): A and B receive the centre-relative projection of the
// part's point (own, action and camera lists, the view's scales); no test for points behind the eye.
void RunConvert(const TokenLine& tokens, VariableScope& scope, const PositionList& own, const PositionList& action,
                const CameraView& view);
// COMPASS x, y TO A, B (object parts): A and B receive the azimuth and elevation, in radians and
// world coordinates, of the viewing ray through script pixel (x, y).
void RunCompass(const TokenLine& tokens, VariableScope& scope, const CameraView& view);

}  // namespace quendix
