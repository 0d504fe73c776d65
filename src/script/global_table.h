// The named global variables of one compile, with TIME, INC and COUNT, and their lookup.
#pragma once

#include <array>
#include <cstdint>

#include "script/token.h"

namespace quendix {

struct VariableScope;

constexpr int kGlobalLimit = 100;
constexpr int kGlobalNameBytes = 13;  // at most 12 characters and the terminating zero

struct GlobalTable {
  float time = 0.0f;   // TIME: the animation time of the frame being compiled
  float inc = 0.0f;    // INC: the time increment from frame to frame
  std::int16_t count = 0;        // COUNT: the number of the frame, from 0
  std::int16_t globalCount = 0;  // names in use
  std::array<std::array<char, kGlobalNameBytes>, kGlobalLimit> names{};  // upper case
  std::array<float, kGlobalLimit> values{};
};

// The position of the global named by the word at `name` (compared ignoring case, as a
// whole word), or -1.
int FindGlobal(const GlobalTable& table, const char* name);

// For a name token at `index`: the global's value into scope.result; on a match the name is
// upper-cased in the line. An unknown name or a scope without table is a maths error.
// Returns index + 1.
int LookUpGlobal(const TokenLine& tokens, VariableScope& scope, int index);

// SET name = expr: defines the name unless it exists (then nothing is evaluated).
void SetGlobal(const TokenLine& tokens, VariableScope& scope);
// name = expr: assigns an existing global or defines a new one.
void AssignGlobal(const TokenLine& tokens, VariableScope& scope);

}  // namespace quendix
