// The DOS path rules as pure functions, so they can be checked by a table of cases.
#include "platform/dos_path.h"

#include <cctype>

namespace quendix {

namespace {

// Takes an unsigned char because std::isalnum needs a non-negative value. The dot and the
// wildcards '*' and '?' are not accepted, so callers must split at the dot first.
bool IsDosNameCharacter(unsigned char c) {
  if (c >= 128) return true;  // code page 437 letters are allowed in DOS names
  if (std::isalnum(c)) return true;
  static constexpr std::string_view kAllowed = "!#$%&'()-@^_`{}~";
  return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

// Cuts one component to 8.3 and upper-cases it; nothing when a character is not allowed.
std::optional<std::string> NormaliseComponent(std::string_view name) {
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty()) return std::nullopt;
  // The whole base is checked before it is cut to eight, so a bad character in the ninth place
  // still rejects the name.
  for (unsigned char c : base) {
    if (!IsDosNameCharacter(c)) return std::nullopt;
  }
  for (unsigned char c : extension) {
    if (!IsDosNameCharacter(c) && c != '.') return std::nullopt;
  }
  // Only the text up to a second dot counts as the extension: "A.B.C" gives "A.B", and "A." gives
  // "A".
  std::size_t extraDot = extension.find('.');
  if (extraDot != std::string_view::npos) extension = extension.substr(0, extraDot);
  std::string result = UpperCaseAscii(base.substr(0, 8));
  if (!extension.empty()) {
    result += '.';
    result += UpperCaseAscii(extension.substr(0, 3));
  }
  return result;
}

bool MatchPart(std::string_view name, std::string_view pattern) {
  std::size_t i = 0;
  for (char p : pattern) {
    // The rest of the pattern part is ignored after '*', so "A*B" matches "AXYZ".
    if (p == '*') return true;
    if (p == '?') {
      if (i < name.size()) ++i;
      continue;
    }
    if (i >= name.size() || std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(p))) {
      return false;
    }
    ++i;
  }
  return i == name.size();
}

// Splits at the first dot; any later dot stays in the extension, where FitsEightDotThree rejects
// it.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The explicit range leaves bytes from 128 up unchanged, whatever the locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::optional<DosPath> NormaliseDosPath(std::string_view text, const DosPath& currentDirectory) {
  if (text.empty()) return std::nullopt;
  DosPath path = currentDirectory;
  if (text.size() >= 2 && text[1] == ':') {
    unsigned char letter = static_cast<unsigned char>(text[0]);
    if (!std::isalpha(letter)) return std::nullopt;
    path.drive = static_cast<char>(std::toupper(letter));
    // The given directory belongs to one drive only, so another drive starts at its root: from
    // C:\SUB, "D:WORK" gives D:\WORK but "C:WORK" gives C:\SUB\WORK.
    if (path.drive != currentDirectory.drive) path.components.clear();
    text.remove_prefix(2);
  }
  if (!text.empty() && (text[0] == '\\' || text[0] == '/')) {
    path.components.clear();
    text.remove_prefix(1);
  }
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\\/");
    std::string_view name = text.substr(0, end);
    // The npos test ends the loop: npos + 1 wraps to 0 and would take the same text again.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Empty names come from doubled or trailing separators.
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!path.components.empty()) path.components.pop_back();
      continue;
    }
    auto component = NormaliseComponent(name);
    if (!component) return std::nullopt;
    path.components.push_back(*component);
  }
  return path;
}

std::string FormatDosPath(const DosPath& path) {
  std::string text{path.drive};
  text += ":\\";
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    if (i > 0) text += '\\';
    text += path.components[i];
  }
  return text;
}

bool FitsEightDotThree(std::string_view name) {
  auto [base, extension] = SplitName(name);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  // "NAME." splits into a valid base and an empty extension, so the trailing dot needs its own
  // test.
  if (name.back() == '.') return false;
  for (unsigned char c : base) {
    if (!IsDosNameCharacter(c)) return false;
  }
  for (unsigned char c : extension) {
    if (!IsDosNameCharacter(c)) return false;
  }
  return true;
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  auto [base, extension] = SplitName(name);
  auto [basePattern, extensionPattern] = SplitName(pattern);
  if (pattern.find('.') == std::string_view::npos) extensionPattern = "";
  // Both parts must match on their own, so "*" finds "README" but not "A.TXT", while "*.*" finds
  // both.
  return MatchPart(base, basePattern) && MatchPart(extension, extensionPattern);
}

}  // namespace quendix
