// Looking up, defining and assigning the named globals of a compile.
#include "script/global_table.h"

#include <algorithm>

#include "script/evaluator.h"
#include "script/keywords.h"
#include "script/script_messages.h"
#include "script/variable_scope.h"

namespace quendix {
namespace {

// "Variable NAME undefined", kept until the next such error.
char undefinedMessage[9 + 256 + 10 + 1];

const char* UndefinedVariableMessage(const char* name) {
  std::size_t length = 0;
  char* out = undefinedMessage;
  auto append = [&](char c) {
    if (length + 1 < sizeof undefinedMessage) out[length++] = c;
  };
  for (const char* p = "Variable "; *p != '\0'; ++p) append(*p);
  for (const char* p = name; IsWordCharacter(static_cast<unsigned char>(*p)); ++p) append(*p);
  for (const char* p = " undefined"; *p != '\0'; ++p) append(*p);
  out[length] = '\0';
  return undefinedMessage;
}

// Writes only the letters that change: a name already in capitals is read, never written, so
// scopes on several threads may look it up at once.
void UpperCaseWord(char* word) {
  for (; IsWordCharacter(static_cast<unsigned char>(*word)); ++word) {
    if (UpperAscii(*word) != *word) *word = UpperAscii(*word);
  }
}

int NamesInUse(const GlobalTable& table) { return std::clamp<int>(table.globalCount, 0, kGlobalLimit); }

// Adds the word at `name` (at most 12 characters, upper-cased) at position globalCount.
void AddName(GlobalTable& table, const char* name) {
  std::array<char, kGlobalNameBytes>& entry = table.names[NamesInUse(table)];
  entry.fill('\0');
  for (int i = 0; i < kGlobalNameBytes - 1 && IsWordCharacter(static_cast<unsigned char>(name[i])); ++i) {
    entry[i] = UpperAscii(name[i]);
  }
}

// Counts the new entry; the hundredth fills the table and fails the statement.
void CountNewEntry(GlobalTable& table, VariableScope& scope) {
  ++table.globalCount;
  if (table.globalCount >= kGlobalLimit) RecordMathError(scope, kMessageGlobalOverflow);
}

}  // namespace

int FindGlobal(const GlobalTable& table, const char* name) {
  int inUse = NamesInUse(table);
  for (int k = 0; k < inUse; ++k) {
    if (table.names[k][0] != '\0' && MatchKeyword(name, table.names[k].data())) return k;
  }
  return -1;
}

int LookUpGlobal(const TokenLine& tokens, VariableScope& scope, int index) {
  char* name = TextAt(tokens, index);
  if (name == nullptr) {  // no name token (fails the syntax check)
    RecordMathError(scope, kMessageInvalidExpression);
    return index + 1;
  }
  if (scope.globals == nullptr) {
    RecordMathError(scope, kMessageNoGlobals);
    return index + 1;
  }
  int k = FindGlobal(*scope.globals, name);
  if (k < 0) {
    RecordMathError(scope, UndefinedVariableMessage(name));
    return index + 1;
  }
  UpperCaseWord(name);
  scope.result = scope.globals->values[k];
  return index + 1;
}

void SetGlobal(const TokenLine& tokens, VariableScope& scope) {
  GlobalTable* table = scope.globals;
  char* name = KindAt(tokens, 1) == kTokenName ? TextAt(tokens, 1) : nullptr;
  if (table == nullptr) return RecordMathError(scope, kMessageNoGlobals);
  if (name == nullptr) return RecordMathError(scope, kMessageInvalidExpression);  // no name token
  if (FindGlobal(*table, name) >= 0) return;
  if (table->globalCount >= kGlobalLimit) return RecordMathError(scope, kMessageGlobalOverflow);
  UpperCaseWord(name);
  AddName(*table, name);
  Evaluate(tokens, scope, 3);
  table->values[NamesInUse(*table)] = scope.result;
  CountNewEntry(*table, scope);
}

void AssignGlobal(const TokenLine& tokens, VariableScope& scope) {
  GlobalTable* table = scope.globals;
  char* name = KindAt(tokens, 0) == kTokenName ? TextAt(tokens, 0) : nullptr;
  if (table == nullptr) return RecordMathError(scope, kMessageNoGlobals);
  if (name == nullptr) return RecordMathError(scope, kMessageInvalidExpression);  // no name token
  int k = FindGlobal(*table, name);
  Evaluate(tokens, scope, 2);
  if (k >= 0) {
    UpperCaseWord(name);
    table->values[k] = scope.result;
    return;
  }
  if (table->globalCount >= kGlobalLimit) return RecordMathError(scope, kMessageGlobalOverflow);
  UpperCaseWord(name);
  table->values[NamesInUse(*table)] = scope.result;
  AddName(*table, name);
  CountNewEntry(*table, scope);
}

}  // namespace quendix
