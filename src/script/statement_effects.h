// What each statement keyword (and RND) does beyond the picture and the scope of its own run:
// the one table from which the compile decides whether frames, and the light pass whether
// pixels, may be rendered apart from each other.
#pragma once

#include <string>

#include "script/token.h"

namespace quendix {

// Effects, as bits. kEffectLocal is a real entry: the keyword works on the picture being drawn,
// the position list, the drawing state or the run's own letters and control flow, and nothing
// else; a keyword without an entry has no row (a catalogue fault the tests catch).
enum StatementEffect : unsigned {
  kEffectLocal = 1u << 0,
  kEffectWritesGlobal = 1u << 1,    // SET, and a line that starts with a name
  kEffectSeedsRandom = 1u << 2,     // RANDOMIZE
  kEffectDrawsRandom = 1u << 3,     // RND
  kEffectReadsDataFile = 1u << 4,   // READ
  kEffectWritesDataFile = 1u << 5,  // WRITE
  kEffectWaitsForPerson = 1u << 6,  // DIAGNOSE, MOUSE
  kEffectReadsPicture = 1u << 7,    // L = PIXEL, ZBUFFER: what was drawn read back into letters
  kEffectUsesVideoFiles = 1u << 8,  // the frame statements that load, save and delete videos
  kEffectUsesChart = 1u << 9,       // the frame statements that load and save the colour chart
};

// What a frame can leave for the next one: the frames of an animation depend on each other when
// a line has any of these.
constexpr unsigned kEffectsCarriedToNextFrame = kEffectWritesGlobal | kEffectSeedsRandom | kEffectDrawsRandom |
                                                kEffectWritesDataFile | kEffectWaitsForPerson;
// What one pixel's run of the light lines can leave for another's: every effect but kEffectLocal.
constexpr unsigned kEffectsSharedBetweenPixels = ~kEffectLocal;

// The effects of token kind (a statement keyword or RND); 0 for a kind without a row.
unsigned KeywordEffects(int kind);

// The effects of a whole line: those of every keyword and RND in it, and kEffectWritesGlobal
// when the line starts with a name (an assignment to a global).
unsigned LineEffects(const TokenLine& tokens);

// What the line leaves for the next frame, in words ("writes the global variable SPEED", "draws
// random numbers (RND)"), or "" when nothing.
std::string WhatLineCarries(const TokenLine& tokens);

}  // namespace quendix
