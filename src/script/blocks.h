// Block structure by indentation, and CALL targets, resolved before a section runs.
#pragma once

#include <span>

#include "core/system_config.h"
#include "script/token.h"

namespace quendix {

// The indentation of a line: the blanks before its first token (or before its end or `//`).
inline int Indentation(const TokenLine& line) { return TokenAt(line, 0).blanks; }
// The line index that the resolver stored in the second token.
inline int BodyEnd(const TokenLine& line) { return TokenAt(line, 1).blanks; }

// The first line after the body of line i: the first following line indented no deeper than it,
// or the line count when the body reaches the end of the section.
int FindBodyEnd(std::span<const TokenLine> lines, std::size_t i);

// For every IF, ELSE, WHILE, FOR, LABEL, PRINT and MARK line stores in its second token's blanks
// the first line after its body (the lines below it indented further); for every CALL the index
// of the first LABEL line of the same name. An undefined label raises ErrorCode 24 with
// "Label NAME undefined" and its line; the last undefined label is the one reported.
// A section has at most 100 lines, so every index fits the byte. Returns 0, or 24 when a label
// was undefined (raised as well).
int ResolveBlocks(std::span<TokenLine> lines, SystemConfig& config);

}  // namespace quendix
