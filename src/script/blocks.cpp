// ResolveBlocks: body ends by indentation and CALL targets by label name.
#include "script/blocks.h"

#include <string>

#include "core/error_channel.h"
#include "script/keywords.h"

namespace quendix {
namespace {

bool IsBlockStatement(int kind) {
  switch (kind) {
    case kKeywordIf: case kKeywordElse: case kKeywordWhile: case kKeywordFor:
    case kKeywordLabel: case kKeywordPrint: case kKeywordMark:
      return true;
    default:
      return false;
  }
}

// Two label names are equal letter by letter, ignoring case, and end at the same place.
bool SameLabel(const char* a, const char* b) {
  while (IsWordCharacter(static_cast<unsigned char>(*a)) && UpperAscii(*a) == UpperAscii(*b)) ++a, ++b;
  return !IsWordCharacter(static_cast<unsigned char>(*a)) && !IsWordCharacter(static_cast<unsigned char>(*b));
}

void UpperCaseWord(char* word) {
  for (; IsWordCharacter(static_cast<unsigned char>(*word)); ++word) *word = UpperAscii(*word);
}

char* LabelName(const TokenLine& line) {
  return KindAt(line, 1) == kTokenLabelName ? TextAt(line, 1) : nullptr;
}

// The first LABEL line with the CALL's name, or -1.
int FindLabel(std::span<TokenLine> lines, char* name) {
  if (name == nullptr) return -1;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    char* label = LabelName(lines[k]);
    if (KindAt(lines[k], 0) != kKeywordLabel || label == nullptr || !SameLabel(name, label)) continue;
    UpperCaseWord(name);
    UpperCaseWord(label);
    return static_cast<int>(k);
  }
  return -1;
}

std::string WordAt(const char* text) {
  std::string word;
  for (; text != nullptr && IsWordCharacter(static_cast<unsigned char>(*text)); ++text) word += *text;
  return word;
}

}  // namespace

int FindBodyEnd(std::span<const TokenLine> lines, std::size_t i) {
  std::size_t k = i + 1;
  while (k < lines.size() && Indentation(lines[k]) > Indentation(lines[i])) ++k;
  return static_cast<int>(k);
}

int ResolveBlocks(std::span<TokenLine> lines, SystemConfig& config) {
  bool reported = false;
  int code = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TokenLine& line = lines[i];
    int kind = KindAt(line, 0);
    if (line.size() < 2) continue;  // no second token to hold an index: an end token alone
    if (IsBlockStatement(kind)) {
      line[1].blanks = static_cast<std::uint8_t>(FindBodyEnd(lines, i));
    } else if (kind == kKeywordCall) {
      int target = FindLabel(lines, LabelName(line));
      if (target >= 0) {
        line[1].blanks = static_cast<std::uint8_t>(target);
        continue;
      }
      std::string detail = "Label " + WordAt(TextAt(line, 1)) + " undefined";
      if (reported) {  // a later undefined label replaces the text of this resolver's own report
        config.errors.detail = detail;
        config.errors.line = static_cast<std::int16_t>(i);
      } else {
        reported = PendingErrorCode() < 0;  // otherwise an earlier failure keeps its texts
        code = RaiseError(config.errors, kErrorScript, config.errors.context, detail, static_cast<int>(i));
      }
    }
  }
  return code;
}

}  // namespace quendix
