// The syntax checker: whether a script line is a statement its section allows.
#pragma once

#include <cstdint>
#include <string>

#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// The five kinds of script section, each with its own statement catalogue.
enum class SectionKind { ObjectPart, ActionDetails, CameraDetails, LightDetails, FrameDetails };

// What the statement forms made of one line: how many recognised it, and the errors found.
struct LineCheckCounts {
  int matched = 0;
  int errors = 0;  // -1 when memory ran out (ErrorCode 19 raised)
};

// 0 for a correct line, a positive error count otherwise, -1 when memory ran out (19 raised).
// The line is checked as text: the check tokenizes a copy, so the caller's text is unchanged.
int CheckLine(SectionKind kind, const std::string& line);

// CheckLine on a line of a document, tokenized as an execution tokenizes it: its single letters
// and the contents of its string literals are upper-cased in the line itself.
int CheckDocumentLine(SectionKind kind, std::string& line);

// CheckLine with the matched count as well.
LineCheckCounts CheckLineCounts(SectionKind kind, const std::string& line);

// Where a line fails: its error count (as CheckLine), and the leftmost token the check refused,
// as the byte offset of its first character in the line and its length without the blanks after
// it; offset -1 for a correct line, the line's length when the end of the line was refused.
struct LineFault {
  int errors = 0;
  int offset = -1;
  int length = 0;
};
LineFault LocateLineFault(SectionKind kind, const std::string& line);

// Keeps index as the refused token of the record when it is left of the one kept so far.
inline void NoteRefusedToken(VariableScope& record, int index) {
  const int kept = record.firstFault - 1;
  if (index >= 0 && index < INT16_MAX && (kept < 0 || index < kept)) record.firstFault = static_cast<std::int16_t>(index + 1);
}

// The error count of a line already tokenized (for an executor that holds the tokens of a line
// from outside the environment); -1 when memory for the record ran out.
int CheckTokenLine(SectionKind kind, const TokenLine& tokens);

// Examines the expression that starts at token `index` the way Evaluate reduces it, without
// values; returns the index of the token that ended it, errors are added to record.mathErrors.
// An empty expression, more than 99 slots, a reduction cycle that removes nothing and a result
// that is no operand are errors. String literals and label names have no value and end the
// expression like a comma does. Once the record holds an error the expression is only passed
// over, so one mistake is not counted again by every expression after it.
int CheckExpression(const TokenLine& tokens, VariableScope& record, int index);

}  // namespace quendix
