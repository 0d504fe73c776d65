// CheckLine and CheckExpression, and the vocabulary the statement forms are built from.
#include "script/syntax_check.h"

#include <algorithm>
#include <new>

#include "core/error_channel.h"
#include "script/keywords.h"
#include "script/slot_reduction.h"
#include "script/statement_forms.h"
#include "script/syntax_check_reader.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// The expression check computes nothing: every value is 0 and no operation can fail.
struct NoValues {
  float Element(int, float, float, bool) { return 0.0f; }
  float Negate(float) { return 0.0f; }
  float Arithmetic(int, float, float) { return 0.0f; }
  float Function(int, float, float) { return 0.0f; }
};

// Walks over the tokens that would continue an expression; returns the index that ends it.
int PassOverExpression(const TokenLine& tokens, int index, int depth) {
  SlotKind slot = SlotKind::Operand;
  while (ClassifySlot(KindAt(tokens, index), KindAt(tokens, index + 1), depth, slot)) ++index;
  return index;
}

bool IsRelation(int kind) { return kind >= kTokenLessEqual && kind <= kTokenGreater; }
bool EndsList(int kind) { return kind == kTokenEnd || kind >= kTokenFirstKeyword; }

LineCheckCounts CheckTokens(SectionKind kind, const TokenLine& tokens, int* refused = nullptr) {
  std::unique_ptr<VariableScope> record = CreateScope(nullptr);
  if (!record) return {0, -1};
  ApplyStatementForms(kind, tokens, *record);
  if (refused) *refused = record->firstFault - 1;
  return {record->scratch, record->mathErrors};
}

}  // namespace

int CheckExpression(const TokenLine& tokens, VariableScope& record, int index) {
  index = std::clamp(index, 0, std::max(static_cast<int>(tokens.size()) - 1, 0));
  if (record.mathErrors != 0) return PassOverExpression(tokens, index, 0);
  if (KindAt(tokens, index) == kTokenEnd) {
    AddSyntaxError(record, index);
    return index;
  }
  const int start = index;
  SlotList list;
  int depth = 0;
  SlotKind slot = SlotKind::Operand;
  while (ClassifySlot(KindAt(tokens, index), KindAt(tokens, index + 1), depth, slot)) {
    list.slots[list.count++] = Slot{slot, static_cast<std::uint8_t>(KindAt(tokens, index)), 0.0f};
    ++index;
    if (list.count == kSlotLimit) {  // the hundredth slot: at most 99 tokens an expression
      AddSyntaxError(record, index - 1);
      return PassOverExpression(tokens, index, depth);
    }
  }
  if (list.count == 0) {
    AddSyntaxError(record, index);
    return index;
  }
  NoValues values;
  ReduceSlots(list, record, values);
  if (record.mathErrors != 0) NoteRefusedToken(record, start);  // no reduction: the expression as a whole
  return index;
}

void FormReader::ExpectEither(int a, int b) {
  if (Kind() != a && Kind() != b) Fault();
  Step();
}

void FormReader::Letter() {
  if (!IsLetterToken(Kind())) Fault();
  Step();
}

// The tokenizer makes a label name only of a word of two or more characters after CALL or
// LABEL; a single letter there stays a letter token.
void FormReader::Label() { Expect(kTokenLabelName); }

void FormReader::Expression() { at = CheckExpression(tokens, record, at); }

void FormReader::List() {
  while (true) {
    if (Kind() == kTokenString) {
      Step();
    } else if (IsLetterToken(Kind()) && KindAfter(1) == kTokenDollar) {
      Step();
      Step();
    } else {
      Expression();
    }
    if (EndsList(Kind())) return;
    if (Kind() != kTokenComma) Fault();
    Step();
  }
}

void FormReader::Condition() {
  Expression();
  while (IsRelation(Kind()) || Kind() == kKeywordAnd || Kind() == kKeywordOr) {
    Step();
    Expression();
  }
}

void FormReader::IndexBrackets() {
  Expect(kTokenOpenBracket);
  Expression();
  Expect(kTokenCloseBracket);
  if (Kind() != kTokenOpenBracket) return;
  Step();
  Expression();
  Expect(kTokenCloseBracket);
}

void FormReader::IndexPart() {
  Letter();
  if (Kind() != kTokenOpenBracket) return Fault();  // an array needs its dimensions
  IndexBrackets();
}

void FormReader::LineEnd() {
  if (Kind() != kTokenEnd) Fault();
}

namespace {

// The check of the text, which the tokenizer changes in place (letters and literals upper-cased).
LineCheckCounts CheckText(SectionKind kind, std::string& text) {
  try {
    std::optional<TokenLine> tokens = TokenizeLine(text.data());
    if (!tokens) return {0, -1};
    return CheckTokens(kind, *tokens);
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorLanguageMemory);
    return {0, -1};
  }
}

}  // namespace

LineCheckCounts CheckLineCounts(SectionKind kind, const std::string& line) {
  try {
    std::string text = line;
    return CheckText(kind, text);
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorLanguageMemory);
    return {0, -1};
  }
}

int CheckLine(SectionKind kind, const std::string& line) { return CheckLineCounts(kind, line).errors; }

int CheckDocumentLine(SectionKind kind, std::string& line) { return CheckText(kind, line).errors; }

LineFault LocateLineFault(SectionKind kind, const std::string& line) {
  try {
    std::string text = line;
    std::vector<int> offsets;
    std::optional<TokenLine> tokens = TokenizeLine(text.data(), &offsets);
    if (!tokens) return {-1, 0, 0};
    int refused = -1;
    const LineCheckCounts counts = CheckTokens(kind, *tokens, &refused);
    if (counts.errors <= 0) return {counts.errors, counts.errors == 0 ? -1 : 0, 0};
    const int last = static_cast<int>(tokens->size()) - 1;  // the end token
    refused = std::clamp(refused, 0, last);
    const int offset = offsets[refused];
    int end = refused < last ? offsets[refused + 1] : offset;
    while (end > offset && line[end - 1] == ' ') --end;
    return {counts.errors, offset, end - offset};
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorLanguageMemory);
    return {-1, 0, 0};
  }
}

int CheckTokenLine(SectionKind kind, const TokenLine& tokens) { return CheckTokens(kind, tokens).errors; }

}  // namespace quendix
