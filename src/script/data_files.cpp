// READ and WRITE of data files: the name check, FLOAT arrays as lines of text, CHAR arrays as bytes.
#include "script/data_files.h"

#include "core/configuration_files.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "script/assignment.h"
#include "script/decimal_text.h"
#include "script/format_number.h"
#include "script/keywords.h"
#include "script/strings.h"

namespace quendix {
namespace {

// Moves whole FLOAT or CHAR arrays between a script's variables and files in the work directory.
// WriteDataFile and ReadDataFile go to that directory, then have CheckDataFileName build the name
// and return the index of the keyword after it; the array letter is taken from the tokens that
// follow. Name errors are not returned but counted in scope.stringErrors, so the callers test that
// count before they touch a file. The keyword then selects text lines or raw bytes.
constexpr int kMaxNameLength = 15;
constexpr std::size_t kMaxNumberLine = 30;  // a longer line goes on as the next element

// The count is 0 when from equals the text's length, as it does for a name that ends in its point.
int CountWordCharacters(const std::string& text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsWordCharacter(static_cast<unsigned char>(text[end]))) ++end;
  return static_cast<int>(end - from);
}

// The letter named by the token at index, or -1 when it is no letter.
int LetterAt(const TokenLine& tokens, int index) {
  int kind = KindAt(tokens, index);
  return IsLetterToken(kind) ? kind - kTokenLetterA : -1;
}

bool WriteFloatArray(DosFile& file, const std::vector<float>& values) {
  bool written = true;
  // The separator goes before each element but the first. The loop ends at the first failed write,
  // and an empty array counts as written.
  for (std::size_t i = 0; i < values.size() && written; ++i) {
    if (i > 0) written = WriteDosText(file, "\n");
    written = written && WriteDosText(file, FormatNumber(values[i]));
  }
  return written;
}

// Writes the array of the letter after the keyword; false when the kinds differ or writing fails.
bool WriteArray(const std::string& path, int keyword, const VariableScope& scope, int letter) {
  // This must come before the lookups below, since -1 would index outside arrayKind.
  if (letter < 0) return false;
  const bool asFloat = keyword == kKeywordFloat && scope.arrayKind[letter] == kArrayFloat;
  const bool asChar = keyword == kKeywordChar && scope.arrayKind[letter] == kArrayChar;
  if (!asFloat && !asChar) return false;
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Write, asFloat);
  if (!file) return false;
  const ArrayData& data = scope.arrayData[letter];
  bool written = asFloat ? WriteFloatArray(*file, data.floats)
                         : data.chars.empty() || WriteDosFile(*file, data.chars.data(), data.chars.size());
  // The close stands first in the condition so that it also runs after a failed write; a failed
  // close makes the result false too.
  return CloseDosFile(std::move(file)) && written;
}

void ReadFloatArray(DosFile& file, std::vector<float>& values) {
  // The array's declared size sets how many lines are read, so further lines in the file are
  // ignored.
  for (float& value : values) {
    std::optional<std::string> line = ReadDosLine(file, kMaxNumberLine);
    if (!line) return;
    value = ParseDecimalNumber(line->c_str());
  }
}

void ReadCharArray(DosFile& file, std::vector<std::uint8_t>& bytes) {
  // The byte count read is not checked, because a file shorter than the array is no error.
  if (!bytes.empty()) ReadDosFile(file, bytes.data(), bytes.size());
}

}  // namespace

int CheckDataFileName(const TokenLine& tokens, VariableScope& scope, std::string& path,
                      const char* defaultExtension) {
  char name[kMaxNameLength + 1] = {};
  int next = BuildString(tokens, scope, name, kMaxNameLength, 1);
  path = name;
  const int n = CountWordCharacters(path, 0);
  if (n == 0 || n > 8) {
    RecordStringError(scope, kMessageFileNameLength);
  } else if (static_cast<std::size_t>(n) < path.size() && path[n] == '.') {
    // For "AB.DAT" n is 2 and m is 3, and 2 + 1 + 3 matches the length 6.
    const int m = CountWordCharacters(path, static_cast<std::size_t>(n) + 1);
    if (m != 3) RecordStringError(scope, kMessageFileExtension);
    // Both errors can count for one name: "AB.D-X" has m = 1, and 4 differs from its length 6.
    if (static_cast<std::size_t>(n + 1 + m) != path.size()) RecordStringError(scope, kMessageFileNameSyntax);
  } else if (static_cast<std::size_t>(n) == path.size()) {
    path += defaultExtension;
  } else {
    RecordStringError(scope, kMessageFileNameSyntax);
  }
  return next;
}

void WriteDataFile(const TokenLine& tokens, VariableScope& scope, SystemConfig& config) {
  GoToWorkDirectory(config.folders);
  std::string path;
  const int keyword = CheckDataFileName(tokens, scope, path, ".DAT");
  if (scope.stringErrors != 0) return;
  if (!WriteArray(path, KindAt(tokens, keyword), scope, LetterAt(tokens, keyword + 1))) {
    RecordStringError(scope, kMessageDataWrite);
  }
}

void ReadDataFile(const TokenLine& tokens, VariableScope& scope, SystemConfig& config) {
  GoToWorkDirectory(config.folders);
  std::string path;
  const int keyword = CheckDataFileName(tokens, scope, path, ".DAT");
  if (scope.stringErrors != 0) return;
  const int kind = KindAt(tokens, keyword);
  if (kind != kKeywordFloat && kind != kKeywordChar) return;  // not a READ line the checker passes
  // Opened before the declaration, so that a file that cannot be read declares nothing.
  DosFileHandle file = DosFileExists(path) ? OpenDosFile(path, DosOpenMode::Read, kind == kKeywordFloat) : nullptr;
  if (!file) {
    RecordStringError(scope, kMessageDataNotFound);
    return;
  }
  const int letter = DeclareArray(tokens, scope, config, keyword);
  // A waiting key ends the statement with the array left unfilled. The range check keeps letter a
  // valid index into arrayData.
  if (KeyWaiting() || letter < 0 || letter >= kLetterCount) return;
  ArrayData& data = scope.arrayData[letter];
  if (kind == kKeywordFloat) {
    ReadFloatArray(*file, data.floats);
  } else {
    ReadCharArray(*file, data.chars);
  }
  CloseDosFile(std::move(file));
}

}  // namespace quendix
