// The cursor a statement form walks a line with: the parts of the form vocabulary.
#pragma once

#include <cstdint>

#include "script/syntax_check.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

// One more syntax error in the record, refusing the token at index; the count stops at the
// largest 16-bit value. The leftmost token refused is kept for the error's place.
inline void AddSyntaxError(VariableScope& record, int index) {
  if (record.mathErrors < INT16_MAX) ++record.mathErrors;
  NoteRefusedToken(record, index);
}

// A statement form's view of the line: the next token and the checks of the vocabulary. Every
// check counts one error for a token that is not what it expects and goes on after it; the
// cursor never moves past the end token.
struct FormReader {
  const TokenLine& tokens;
  VariableScope& record;
  SectionKind section;
  int at = 0;

  int Kind() const { return KindAt(tokens, at); }
  int KindAfter(int n) const { return KindAt(tokens, at + n); }
  void Step() {
    if (Kind() != kTokenEnd) ++at;
  }
  void Fault() { AddSyntaxError(record, at); }

  // A fixed word or separator, or one of two words (FLOAT or CHAR).
  void Expect(int code) { ExpectEither(code, code); }
  void ExpectEither(int a, int b);
  void Letter();               // L: a letter variable
  void Label();                // a label name of two or more characters
  void Expression();           // e
  void List();                 // items separated by commas, ending at the end or a keyword
  void Condition();            // e, then (relation, AND or OR, e) any number of times
  void IndexBrackets();        // [e] or [e][e], at the first `[`
  void IndexPart();            // L[e] or L[e][e]
  void LineEnd();              // nothing may follow
};

}  // namespace quendix
