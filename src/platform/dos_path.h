// DOS paths without the host: the pure normaliser of drive, directory, "..", 8.3 and case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendix {

// A normalised absolute DOS path: drive letter "A".."Z" and upper-case 8.3 components.
struct DosPath {
  char drive = 'C';
  std::vector<std::string> components;  // empty: the root

  bool operator==(const DosPath&) const = default;
};

// Resolves text against the current directory of its drive. Drive letters are upper-cased,
// "\" and "/" both separate, "." is dropped, ".." stops at the root, each name is cut to
// 8.3 as DOS does ("LONGFILENAME.TEXT" -> "LONGFILE.TEX") and upper-cased.
// Returns nothing for an empty text or a name with characters DOS does not allow.
std::optional<DosPath> NormaliseDosPath(std::string_view text, const DosPath& currentDirectory);

// "C:\" for the root, "C:\WORK\SUB" otherwise.
std::string FormatDosPath(const DosPath& path);

// True when name is a plain DOS 8.3 name: 1..8 name characters, optionally "." and 1..3
// extension characters, all allowed in DOS names; case does not matter.
bool FitsEightDotThree(std::string_view name);

// DOS wildcard match of an 8.3 name against a pattern such as "*.WBJ" or "A?C.*", ignoring case.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// Upper-cases the ASCII letters of a code page 437 text.
std::string UpperCaseAscii(std::string_view text);

}  // namespace quendix
