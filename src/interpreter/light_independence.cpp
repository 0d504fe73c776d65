// LightLinesAreIndependent: the rule under which pixels can be lit apart from each other.
#include "interpreter/light_independence.h"

#include <array>

#include "script/blocks.h"
#include "script/keywords.h"
#include "script/statement_effects.h"
#include "script/variable_scope.h"

namespace quendix {
namespace {

bool IsCapitalWord(const char* word) {
  for (; IsWordCharacter(static_cast<unsigned char>(*word)); ++word) {
    if (UpperAscii(*word) != *word) return false;
  }
  return true;
}

// A token the line could not run alike for every pixel (by the statement effects), or a name it
// cannot read as it stands.
bool SharesStateBetweenPixels(const Token& token, const GlobalTable* globals) {
  if ((KeywordEffects(token.kind) & kEffectsSharedBetweenPixels) != 0) return true;
  if (token.kind != kTokenName) return false;
  return globals == nullptr || FindGlobal(*globals, token.text) < 0 || !IsCapitalWord(token.text);
}

// For every line, whether it lies in the block of an IF or ELSE line (runs only for some pixels).
std::array<bool, 256> ConditionalLines(std::span<const TokenLine> lines) {
  std::array<bool, 256> conditional{};
  for (std::size_t i = 0; i < lines.size() && i < conditional.size(); ++i) {
    const int kind = KindAt(lines[i], 0);
    if (kind != kKeywordIf && kind != kKeywordElse) continue;
    const std::size_t end = static_cast<std::size_t>(FindBodyEnd(lines, i));
    for (std::size_t k = i + 1; k < end && k < conditional.size(); ++k) conditional[k] = true;
  }
  return conditional;
}

}  // namespace

bool LightLinesAreIndependent(std::span<const TokenLine> lines, const GlobalTable* globals) {
  if (lines.size() > 256) return false;
  const std::array<bool, 256> conditional = ConditionalLines(lines);
  std::array<bool, kLetterCount> assigned{};  // by a line that every pixel has run before this one
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TokenLine& line = lines[i];
    const int first = KindAt(line, 0);
    if ((LineEffects(line) & kEffectsSharedBetweenPixels) != 0) return false;
    for (std::size_t t = 0; t < line.size(); ++t) {
      const Token& token = line[t];
      if (SharesStateBetweenPixels(token, globals)) return false;
      // A letter first in its line, or after LET, is the letter a line assigns, not one it reads.
      const bool assignedHere = t == 0 || KindAt(line, static_cast<int>(t) - 1) == kKeywordLet;
      if (IsLetterToken(token.kind) && !assignedHere && !assigned[token.kind - kTokenLetterA]) return false;
    }
    if (IsLetterToken(first) && !conditional[i]) assigned[first - kTokenLetterA] = true;
  }
  return true;
}

}  // namespace quendix
