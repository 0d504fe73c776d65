// The error report: the boxes of each ErrorCode, with the texts the failing routine left behind.
#include "textui/error_report.h"

#include "core/error_code.h"
#include "core/error_report_text.h"
#include "textui/messages.h"
#include "textui/text_screen.h"

namespace quendix {

int ErrorReportAttribute(int code) { return code == kErrorOutOfMemory ? kAttrMemoryError : kAttrError; }

int ReportError(const SystemConfig& config, int code) {
  int key = 0;
  for (const std::string& text : ErrorReportTexts(config, code)) key = ShowMessage(text, ErrorReportAttribute(code), 1);
  return key;
}

}  // namespace quendix
