// The error report: the boxes of each ErrorCode, with the texts the failing routine left behind.
#include "textui/error_report.h"

#include "textui/error_code.h"
#include "textui/messages.h"
#include "textui/text_screen.h"

namespace quendix {

namespace {

std::string LineText(const SystemConfig& config) { return "Line " + std::to_string(config.errorLine + 1); }

}  // namespace

std::vector<std::string> ErrorReportTexts(const SystemConfig& config, int code) {
  switch (code) {
    case kErrorScriptMath:
      return {config.errorContext, "Mathematical error", config.errorDetail, LineText(config)};
    case kErrorScript:
      if (config.errorLine >= 0) return {config.errorContext, config.errorDetail, LineText(config)};
      return {config.errorContext, config.errorDetail};
    case kErrorFailure: return {config.errorContext};
    case kErrorString: return {config.errorContext, "String error", config.errorDetail, LineText(config)};
    default: return {ErrorCodeText(code)};
  }
}

int ErrorReportAttribute(int code) { return code == kErrorOutOfMemory ? kAttrMemoryError : kAttrError; }

int ReportError(const SystemConfig& config, int code) {
  int key = 0;
  for (const std::string& text : ErrorReportTexts(config, code)) key = ShowMessage(text, ErrorReportAttribute(code), 1);
  return key;
}

}  // namespace quendix
