// The error report: the boxes an ErrorCode shows, one after the other, at page level 1.
#pragma once

#include <string>
#include <vector>

#include "shell/system_config.h"

namespace quendix {

// The texts of the boxes for code, in order (the same texts quendix-batch prints).
std::vector<std::string> ErrorReportTexts(const SystemConfig& config, int code);
// 6Eh for "Out of memory", 4Eh for every other code.
int ErrorReportAttribute(int code);
// Shows the boxes; returns the key of the last one.
int ReportError(const SystemConfig& config, int code);

}  // namespace quendix
