// Assignments to letters, array elements and strings; array declarations; reading a pixel.
#pragma once

#include "core/system_config.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// X = expr, X = PIXEL x, y, X[i] = ..., X[i][j] = ..., X$ = list, with `index` at the letter.
// Returns the index of the token after the statement's last expression (the end of the line
// when the assignment failed).
int AssignVariable(const TokenLine& tokens, VariableScope& scope, int index);

// Stores value in the letter variable named by the token at index, as statements do that return
// results into letters (DISPLACE U, V, W; ... TO A, B); any other token there is left alone.
inline void StoreInLetter(const TokenLine& tokens, int index, VariableScope& scope, float value) {
  const int kind = KindAt(tokens, index);
  if (IsLetterToken(kind)) scope.letters[kind - kTokenLetterA] = value;
}

// FLOAT X[n], FLOAT X[n][m], CHAR X[n], CHAR X[n][m], with `index` at FLOAT or CHAR.
// Failures raise ErrorCode 24 with the message as detail text (19 when memory runs out).
// Returns the letter's number (0 for A).
int DeclareArray(const TokenLine& tokens, VariableScope& scope, SystemConfig& config, int index);

// Evaluates x, y from `index` and leaves the colour index of that pixel of scope.picture in
// scope.result (y = 0 is the bottom row). Returns the index after y.
int ReadPixel(const TokenLine& tokens, VariableScope& scope, int index);

}  // namespace quendix
