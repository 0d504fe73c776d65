// The report texts of each ErrorCode, with the texts the failing routine left behind.
#include "core/error_report_text.h"

#include "core/error_code.h"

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

}  // namespace quendix
