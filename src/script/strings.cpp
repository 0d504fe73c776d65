// BuildString: the items of a print list, copied while there is room.
#include "script/strings.h"

#include <algorithm>

#include "script/evaluator.h"
#include "script/format_number.h"
#include "script/script_messages.h"

namespace quendix {
namespace {

struct StringOutput {
  char* destination;
  int maxLength;
  int written = 0;
  bool Full() const { return written >= maxLength; }
  void Put(char c) {
    if (!Full()) destination[written++] = c;
  }
};

// The contents of a literal run to its closing double quote.
void CopyLiteral(const char* text, StringOutput& out) {
  for (; *text != '"' && *text != '\0' && !out.Full(); ++text) out.Put(*text);
}

// A letter's CHAR array up to its first zero byte or its end. Read one byte at a time, so that
// a string that appears in its own list (S$ = "A", S$) stays within its array.
void CopyStringVariable(VariableScope& scope, int letter, StringOutput& out) {
  if (scope.arrayKind[letter] != kArrayChar) {
    RecordStringError(scope, kMessageNoString);
    return;
  }
  const std::vector<std::uint8_t>& chars = scope.arrayData[letter].chars;
  for (std::size_t i = 0; i < chars.size() && chars[i] != 0 && !out.Full(); ++i) {
    out.Put(static_cast<char>(chars[i]));
  }
}

// Takes the item at index; returns the index after it.
int TakeItem(const TokenLine& tokens, VariableScope& scope, int index, StringOutput& out) {
  const Token& token = TokenAt(tokens, index);
  if (token.kind == kTokenString) {
    CopyLiteral(token.text, out);
    return index + 1;
  }
  if (IsLetterToken(token.kind) && KindAt(tokens, index + 1) == kTokenDollar) {
    CopyStringVariable(scope, token.kind - kTokenLetterA, out);
    return index + 2;
  }
  int next = Evaluate(tokens, scope, index);
  for (const char* text = FormatNumber(scope.result); *text != '\0'; ++text) out.Put(*text);
  return next;
}

// The list ends at the end of the line or at a keyword (any code above 99).
bool EndsList(int kind) { return kind == kTokenEnd || kind >= kTokenFirstKeyword; }

}  // namespace

int BuildString(const TokenLine& tokens, VariableScope& scope, char* destination, int maxLength, int index) {
  StringOutput out{destination, maxLength};
  index = std::clamp(index, 0, std::max(static_cast<int>(tokens.size()) - 1, 0));  // past the end: an empty list
  while (!out.Full()) {
    index = TakeItem(tokens, scope, index, out);
    if (KindAt(tokens, index) != kTokenComma) break;
    ++index;
  }
  // When the text is full, the items left over are passed by unread, so that the caller finds
  // the keyword that follows the list.
  while (!EndsList(KindAt(tokens, index))) ++index;
  destination[out.written] = '\0';
  return index;
}

}  // namespace quendix
