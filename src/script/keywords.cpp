// The keyword and function tables, and whole-word matching against them.
#include "script/keywords.h"

namespace quendix {

namespace {

// The tables follow their enums: codes strictly rising, first and last where the enum puts them.
template <int N>
constexpr bool InEnumOrder(const VocabularyEntry (&table)[N], int first, int last) {
  if (table[0].code != first || table[N - 1].code != last) return false;
  for (int i = 1; i < N; ++i) {
    if (table[i].code <= table[i - 1].code) return false;
  }
  return true;
}
static_assert(InEnumOrder(kStatementKeywords, kKeywordIf, kKeywordWrite));
static_assert(InEnumOrder(kFunctionNames, kFunctionSin, kFunctionMod));

// Spelling checks on a few entries whose codes sit next to a gap.
constexpr bool SameWord(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}
static_assert(SameWord(kStatementKeywords[10].word, "WHILE") && kStatementKeywords[10].code == 110);
static_assert(SameWord(kStatementKeywords[11].word, "SHIFT") && kStatementKeywords[11].code == 120);
static_assert(SameWord(kStatementKeywords[49].word, "FAST") && kStatementKeywords[49].code == 166);
static_assert(SameWord(kFunctionNames[9].word, "SQRT") && kFunctionNames[9].code == 20);

}  // namespace

bool MatchKeyword(const char* word, const char* keyword) {
  while (*keyword != '\0') {
    if (UpperAscii(*word) != *keyword) return false;
    ++word;
    ++keyword;
  }
  return !IsWordCharacter(static_cast<unsigned char>(*word));
}

template <int N>
static int FindInTable(const VocabularyEntry (&table)[N], const char* word) {
  for (const VocabularyEntry& entry : table) {
    if (MatchKeyword(word, entry.word)) return entry.code;
  }
  return 0;
}

int FindStatementKeyword(const char* word) { return FindInTable(kStatementKeywords, word); }
int FindFunctionName(const char* word) { return FindInTable(kFunctionNames, word); }

}  // namespace quendix
