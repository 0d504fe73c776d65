// The error report: the boxes an ErrorCode shows, one after the other, at page level 1.
#pragma once

#include "core/system_config.h"

namespace quendix {

// 6Eh for "Out of memory", 4Eh for every other code.
int ErrorReportAttribute(int code);
// Shows the boxes of ErrorReportTexts; returns the key of the last one.
int ReportError(const SystemConfig& config, int code);

}  // namespace quendix
