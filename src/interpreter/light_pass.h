// The lighting pass: the light details run for every lit pixel, which moves to a darker or
// brighter shade of its colour group.
#pragma once

#include <span>

#include "core/system_config.h"
#include "render/render_context.h"
#include "script/global_table.h"
#include "script/token.h"

namespace quendix {

// Resolves the blocks of the light details (at most 30 tokenized lines), then runs them once for
// every pixel of the picture whose colour and luster are not 0, adding up AMBIENCE and the LIGHT
// contributions, and shades the pixel by the sum: below 1 darker, 1 unchanged, 2 and more the
// brightest shade of its group.
// A key waiting before the pass, or after a pixel's lines unless fast (the fast flag of the
// drawing state) is set, ends it;
// so do a statement's range error (24) and a mathematical error (23), raised with the failing
// line in the error fields. Returns true when every pixel was lit.
bool RunLightDetails(std::span<TokenLine> lines, const CameraView& view, RenderBuffers& buffers, SystemConfig& config,
                     GlobalTable* globals, bool fast);

}  // namespace quendix
