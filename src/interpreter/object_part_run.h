// The state of one running object part: its scopes, stacks and own position list, its own colour,
// luster and quality, its sampling parameters and the state of its draw loops.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "documents/script_document.h"
#include "interpreter/draw_loop_records.h"
#include "interpreter/render_run.h"
#include "interpreter/script_run.h"
#include "interpreter/text_statements.h"
#include "render/depth_buffer.h"
#include "render/render_context.h"

namespace quendix {

// What the draw statements (DRAW, DISK, CYLINDER, SPHERE) leave for the interpreter: where the
// current group takes its samples and which loops run. The draw loops keep the rest of their
// records beside it.
struct DrawLoopState {
  int groupBodyEnd = -1;              // the line at which samples are taken; -1 before any draw statement
  std::array<bool, 3> drawActive{};   // the DRAW loops of the group by rank, 0 the innermost
  int circularCount = 0;              // circular loops started and not finished
  bool circularActive = false;        // the circular loop is taking samples
  std::uint32_t bodyPushes = 0;       // the stacks' pushes when the sampling loop's body began
};

// True while a DRAW group or a circular loop takes samples at groupBodyEnd.
inline bool DrawLoopsActive(const DrawLoopState& draw) {
  return draw.circularActive || draw.drawActive[0] || draw.drawActive[1] || draw.drawActive[2];
}

struct ObjectPartRun {
  RenderRun* render = nullptr;
  const PositionList* action = nullptr;  // the document's action list: the part's placement
  PositionList own;                      // the part's own list, empty when it starts
  std::array<std::unique_ptr<VariableScope>, 4> scopes;  // the main scope, then N1, N2, N3
  std::unique_ptr<ScriptStacks> stacks;
  NeighbourScopes neighbours;
  ScriptRun script;
  ColourAndLuster pair;   // the part's own colour and luster
  float quality = 0.0f;   // the part's own quality (QUALITY), neither saved nor restored by frames
  RenderParams params;
  DrawLoopState draw;
  DrawRecords loops;      // the rest of the draw loops' records
  TextFrame text;         // the frame of the last TEXT statement
};

}  // namespace quendix
