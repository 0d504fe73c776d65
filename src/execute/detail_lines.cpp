// Letter, global, SET, IF and ELSE lines of the camera and light details.
#include "execute/detail_lines.h"

#include "execute/conditions.h"
#include "script/assignment.h"
#include "script/blocks.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/keywords.h"

namespace quendix {
namespace {

// The IF whose condition starts after token `start`: a holding condition runs a LET after it
// and goes on with the next line; a failing one goes to the body end, where an ELSE of the same
// indentation becomes pending.
void RunIf(std::span<const TokenLine> lines, DetailCursor& cursor, VariableScope& scope, int start) {
  const TokenLine& line = lines[cursor.pc];
  const int pos = EvaluateCondition(line, scope, start);
  if (scope.scratch != 0) {
    if (KindAt(line, pos) == kKeywordLet) AssignVariable(line, scope, pos + 1);
    ++cursor.pc;
    return;
  }
  const int end = BodyEnd(line);
  if (end < static_cast<int>(lines.size()) && KindAt(lines[end], 0) == kKeywordElse &&
      Indentation(lines[end]) == Indentation(line)) {
    cursor.elsePending = true;
  }
  cursor.pc = end;
}

void RunElse(std::span<const TokenLine> lines, DetailCursor& cursor, VariableScope& scope) {
  const TokenLine& line = lines[cursor.pc];
  if (!cursor.elsePending) {
    cursor.pc = BodyEnd(line);
    return;
  }
  cursor.elsePending = false;
  if (KindAt(line, 1) == kKeywordIf) {
    RunIf(lines, cursor, scope, 1);
    return;
  }
  if (KindAt(line, 1) == kKeywordLet) AssignVariable(line, scope, 2);
  ++cursor.pc;
}

}  // namespace

bool RunDetailLine(std::span<const TokenLine> lines, DetailCursor& cursor, VariableScope& scope) {
  const TokenLine& line = lines[cursor.pc];
  const int first = KindAt(line, 0);
  if (IsLetterToken(first)) {
    Evaluate(line, scope, 2);
    scope.letters[first - kTokenLetterA] = scope.result;
  } else if (first == kTokenName) {
    AssignGlobal(line, scope);
  } else if (first == kKeywordSet) {
    SetGlobal(line, scope);
  } else if (first == kKeywordIf) {
    RunIf(lines, cursor, scope, 0);
    return true;
  } else if (first == kKeywordElse) {
    RunElse(lines, cursor, scope);
    return true;
  } else {
    return false;
  }
  ++cursor.pc;
  return true;
}

}  // namespace quendix
