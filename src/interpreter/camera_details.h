// RunCameraDetails: the first pass of every picture. It clears the picture and the buffers,
// places the camera and sets its lens, and turns the lens into the two projection scales.
#pragma once

#include <span>

#include "core/system_config.h"
#include "render/render_context.h"
#include "script/global_table.h"
#include "script/token.h"

namespace quendix {

// The lens a camera starts with: 0.6 radians of horizontal view, vertical scale 0.8 of the horizontal.
constexpr float kDefaultFocus = 0.6f;
constexpr float kDefaultAspect = 0.8f;

// The scales of a lens, in double precision: hs = 160 / tan(focus / 2), vs = aspect * hs.
void SetProjectionScales(CameraView& view, float focus, float aspect);

// Clears buffers.picture to colour 0, every depth to 1e15 and every luster to 0, empties the
// camera list, then runs the lines (letters, globals, IF/ELSE, SHIFT, ROTATE, POSITION, DIRECTION,
// POLAR, DISPLACE, FOCUS, ASPECT, SCREEN; other lines are skipped) while no key is waiting.
// Unless a code is pending afterwards, the view receives the scales of the lens. Failures raise
// their code with "Error in camera details" and the line.
void RunCameraDetails(CameraView& view, std::span<TokenLine> lines, SystemConfig& config, RenderBuffers& buffers,
                      GlobalTable& globals);

}  // namespace quendix
