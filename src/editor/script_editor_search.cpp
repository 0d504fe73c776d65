// The script text editor's search (F3, letters in any case) and replace (F4, exact case).
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/script_editor_state.h"
#include "textui/key_codes.h"
#include "textui/messages.h"

namespace quendix {

namespace {

// Finds text in a section's lines and replaces it, with both texts asked for on the editor's page.
// Search moves the cursor to the next matching line, while replace changes the lines of the block,
// or of the whole section without one, and leaves the cursor alone. Both share searchText, so the
// text of a replace is offered by the next search.
constexpr int kSearchTextLength = 15;
constexpr int kSearchBoxAttribute = 0x5F;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool ContainsIgnoringCase(std::string_view line, std::string_view text) {
  auto same = [](char a, char b) { return UpperAscii(a) == UpperAscii(b); };
  return std::search(line.begin(), line.end(), text.begin(), text.end(), same) != line.end();
}

// The line with every occurrence of text, left to right, replaced; at most 255 characters.
std::string ReplaceAll(std::string_view line, std::string_view text, std::string_view replacement) {
  std::string rebuilt;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line.substr(at, text.size()) == text) {
      rebuilt += replacement;
      at += text.size();
    } else {
      rebuilt += line[at++];
    }
  }
  if (rebuilt.size() > static_cast<std::size_t>(kMaxLineLength)) rebuilt.resize(kMaxLineLength);
  return rebuilt;
}

}  // namespace

void SearchSection(SectionEditor& e) {
  int key = PromptLine("Search for ", e.searchText, kSearchTextLength, kSearchBoxAttribute, e.page);
  if (key != kKeyEnter || e.searchText.empty()) return;
  DropBlock(e);
  for (int index = std::max(CurrentLine(e) + 1, 0); index < LineCount(e); ++index) {
    if (ContainsIgnoringCase(e.lines[index], e.searchText)) {
      ShowFoundLine(e, index);
      return;
    }
  }
  ShowMessage("Not found", kSearchBoxAttribute, e.page);
}

void ReplaceInSection(SectionEditor& e) {
  e.searchText.clear();
  std::string replacement;
  const char* prompt = HasBlock(e) ? "Block search for " : "Search for ";
  if (PromptLine(prompt, e.searchText, kSearchTextLength, kSearchBoxAttribute, e.page) != kKeyEnter) return;
  if (e.searchText.empty()) return;
  // An empty replacement is accepted and deletes the found text; leaving the prompt with another
  // key changes no line.
  if (PromptLine("Replace with ", replacement, kSearchTextLength, kSearchBoxAttribute, e.page) != kKeyEnter) return;
  int first = HasBlock(e) ? e.blockStart : 0;
  int end = HasBlock(e) ? e.blockEnd : LineCount(e);
  // Every rebuilt line is made before the first is stored, so running out of memory changes nothing.
  std::vector<std::pair<int, std::string>> rebuilt;
  for (int index = first; index < end; ++index) {
    // Lines without a match are not rebuilt, so they are never cut, and savedFlag stays as it was
    // if none matches.
    if (e.lines[index].find(e.searchText) == std::string::npos) continue;
    rebuilt.emplace_back(index, ReplaceAll(e.lines[index], e.searchText, replacement));
  }
  for (auto& [index, text] : rebuilt) e.lines[index] = std::move(text);
  if (!rebuilt.empty()) e.savedFlag = 0;
}

}  // namespace quendix
