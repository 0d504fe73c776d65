// The report texts of each ErrorCode, with the texts the failing routine left behind.
#include "core/error_report_text.h"

#include "core/error_code.h"

namespace quendix {

namespace {

std::string LineText(const SystemConfig& config) { return "Line " + std::to_string(config.errors.line + 1); }

}  // namespace

std::vector<std::string> ErrorReportTexts(const SystemConfig& config, int code) {
  switch (code) {
    case kErrorScriptMath:
      return {config.errors.context, "Mathematical error", config.errors.detail, LineText(config)};
    case kErrorScript:
      // A line of -1, the value in a fresh record, means that no line is known, and the report has
      // two boxes instead of three.
      if (config.errors.line >= 0) return {config.errors.context, config.errors.detail, LineText(config)};
      return {config.errors.context, config.errors.detail};
    case kErrorFailure: return {config.errors.context};
    case kErrorString: return {config.errors.context, "String error", config.errors.detail, LineText(config)};
    // The four codes for which ErrorCodeText gives nullptr have their cases above, so no string is
    // built from a null pointer here.
    default: return {ErrorCodeText(code)};
  }
}

}  // namespace quendix
