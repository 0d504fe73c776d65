// ErrorCode: the codes of the error reports and the fixed text of each.
#pragma once

namespace quendix {

enum ErrorCode : int {
  kErrorCannotContinue = 16,  // "Cannot be continued"
  kErrorMathematical = 18,    // "Mathematical error"
  kErrorLanguageMemory = 19,  // shown as "User interrupt"
  kErrorFileNotFound = 20,    // "File not found"
  kErrorOutOfMemory = 21,     // "Out of memory"
  kErrorVideoFrame = 22,      // "Video frame error"
  kErrorScriptMath = 23,      // context; "Mathematical error"; detail; line
  kErrorScript = 24,          // context; detail; line when 0 or more
  kErrorFailure = 25,         // context alone
  kErrorObjectSyntax = 26,    // "Syntax error in object details"
  kErrorString = 28,          // context; "String error"; detail; line
};

// The text of a code that shows a fixed message, or nullptr for the codes whose boxes come from
// the error fields of SystemConfig (23, 24, 25, 28); every other value reads "User interrupt".
constexpr const char* ErrorCodeText(int code) {
  switch (code) {
    case kErrorCannotContinue: return "Cannot be continued";
    case kErrorMathematical: return "Mathematical error";
    case kErrorFileNotFound: return "File not found";
    case kErrorOutOfMemory: return "Out of memory";
    case kErrorVideoFrame: return "Video frame error";
    case kErrorObjectSyntax: return "Syntax error in object details";
    case kErrorScriptMath:
    case kErrorScript:
    case kErrorFailure:
    case kErrorString: return nullptr;
    default: return "User interrupt";
  }
}

}  // namespace quendix
