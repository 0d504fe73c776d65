// The texts of an error report, one per message box, as the environment shows them and
// quendix-batch prints them.
#pragma once

#include <string>
#include <vector>

#include "core/system_config.h"

namespace quendix {

// The texts of the boxes for code, in order: the fixed text, or for 23, 24, 25 and 28 the
// context, the fixed middle text, the detail and "Line N" from the error fields of config.
std::vector<std::string> ErrorReportTexts(const SystemConfig& config, int code);

}  // namespace quendix
