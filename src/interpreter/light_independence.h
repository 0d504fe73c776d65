// When the light details give every pixel what they would give it alone: then the pixels of the
// lighting pass can be lit in any order, on several threads.
#pragma once

#include <span>

#include "script/global_table.h"
#include "script/token.h"

namespace quendix {

// True when no run of the light lines for one pixel can see what the run for another left:
// - no line has an effect beyond its own run (script/statement_effects.h): no global assigned
//   (a line that starts with a name, or SET), no RND (the generator's state passes on), no
//   PIXEL (it reads the picture being lit);
// - every letter the lines read (every letter token but the one an assignment line or a LET
//   assigns) is assigned, before the line that reads it, by an assignment line that every pixel
//   runs: one outside the block of every IF and ELSE line;
// - every global name the lines use is in the table and written in capitals, so that no lookup
//   fails or changes the line.
// The lines are those of the light details; their blocks need not be resolved.
bool LightLinesAreIndependent(std::span<const TokenLine> lines, const GlobalTable* globals);

}  // namespace quendix
