// The state the two drawing interpreters share while a section runs: the program counter, the
// pending ELSE, the three bounded stacks and the settings their frames save and restore.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "core/system_config.h"
#include "interpreter/control_flow.h"
#include "interpreter/drawing_state.h"
#include "render/position_list.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// What a FOR or CALL frame saves and puts back when a pass ends or the call returns: the list's
// extent, the colour and luster the run draws with (an object part's own copies), and the drawing
// state of the render.
struct SavedSettings {
  std::int16_t listCount = 0;
  std::int16_t listFirst = 0;
  std::int16_t colour = 0;
  std::int16_t luster = 0;
  DrawingState drawing;
};

using ScriptStacks = BlockStacks<SavedSettings>;

// Three empty stacks, or null with code 21 raised when memory runs out.
std::unique_ptr<ScriptStacks> AllocateScriptStacks();

// Whose section is running: the object part differs in a few control rules (the FOR limit is
// reported at once; letter assignments reach the neighbour scopes of its draw loops).
enum class Interpreter : std::uint8_t { kActionDetails, kObjectPart };

// The neighbour scopes of an object part's draw loops and which of them take part in the letter
// assignments of the body (set by the draw loops while a group or circular loop runs).
struct NeighbourScopes {
  std::array<VariableScope*, 3> scopes{};  // N1 previous row, N2 previous layer, N3 its previous row
  bool previousRow = false;    // a DRAW loop of rank 1 or a circular loop is active: N1 follows
  bool previousLayer = false;  // a DRAW loop of rank 2 is active: N2 and N3 follow
};

struct ScriptRun {
  std::span<TokenLine> lines;
  int pc = 0;
  int increment = 1;           // added to pc after the statement
  bool elsePending = false;
  bool stopped = false;        // END, a key in an empty FOR, or a stack that cannot take another frame
  Interpreter interpreter = Interpreter::kActionDetails;
  SystemConfig* config = nullptr;
  DrawingState* drawing = nullptr;    // of the render: quality, mode, wire and fast flags
  VariableScope* scope = nullptr;     // the main scope
  PositionList* list = nullptr;       // the list that SHIFT and friends change
  ScriptStacks* stacks = nullptr;
  std::int16_t* colour = nullptr;     // the drawing state's fields, or an object part's own copies
  std::int16_t* luster = nullptr;
  NeighbourScopes* neighbours = nullptr;  // object parts only
};

// What a ScriptRun of the camera or light details points at for the fields those sections never
// use: stacks, colour, luster and the drawing state.
struct UnusedRunFields {
  std::int16_t colour = 0;
  ScriptStacks stacks;
  DrawingState drawing;
};

// A run of a details section (camera or light) on its lines and scope, whose IF and ELSE follow the
// shared rules; its stacks, colour and luster are the unused fields, its list none.
ScriptRun DetailsRun(std::span<TokenLine> lines, SystemConfig& config, VariableScope& scope, UnusedRunFields& unused);

// Whether a waiting key stops the section after a statement: always in the action details, in
// an object part only while the fast flag is off.
inline bool PollsKeys(const ScriptRun& run) {
  return run.interpreter == Interpreter::kActionDetails || run.drawing->fastFlag == 0;
}

// The settings a FOR or CALL frame keeps, and putting them back.
SavedSettings SaveSettings(const ScriptRun& run);
void RestoreSettings(ScriptRun& run, const SavedSettings& saved);

}  // namespace quendix
