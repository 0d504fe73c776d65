// The one record of the renderer's program-wide values.
#include "render/render_state.h"

namespace quendix {

RenderState& TheRenderState() {
  static RenderState state;
  return state;
}

void ResetRenderState() { TheRenderState() = RenderState{}; }

}  // namespace quendix
