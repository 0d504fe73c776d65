// DIAGNOSE: a stop that shows a header and the values of a print list over the top of the picture.
#pragma once

#include <cstdint>
#include <string>

#include "render/render_context.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// Who shows the stop, which decides the header.
enum class DiagnoseKind : int {
  kObjectPart = 1,     // "PIXEL: " and the projection position of the last plotted pixel
  kActionDetails = 2,  // the number of named globals and " GLOBAL VARIABLES"
  kFrameDetails = 3,   // "SIZE ", the compressed size of the whole screen, " BYTES"
};

// The picture a stop is shown on (64000 bytes, which a person sees: graphics memory) and its
// last plotted position, which an object part's header shows.
struct DiagnoseView {
  std::uint8_t* picture = nullptr;
  LastPlotted lastPlotted;
};

// The header line of a stop of this kind.
std::string DiagnoseHeader(DiagnoseKind kind, const VariableScope& scope, const DiagnoseView& view);

// Unless skip is set: saves the strip at (1, 1) of 318 x 17 pixels of the picture, writes the
// header at (1, 1) and the items from token 1 (at most 51 characters) at (1, 11) in colour, and,
// when the scope counts no maths error and no code is pending, waits for one key: Enter sets
// skip, so the following stops of the run do not wait; Esc raises 27 (reported as "User
// interrupt"); keys typed after it are dropped. Then the strip is put back.
void RunDiagnose(int colour, DiagnoseKind kind, VariableScope& scope, const TokenLine& tokens, const DiagnoseView& view,
                 bool& skip);

}  // namespace quendix
