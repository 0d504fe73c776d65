// The settings of SystemConfig as the system reads them: texts, yes/no flags and numbers.
#include "core/system_config.h"

#include <cstdlib>

namespace quendix {

std::string SettingText(const SystemConfig& config, int index) { return FieldText(config.settings[index]); }

bool SettingIsYes(const SystemConfig& config, int index) { return config.settings[index][0] == 'Y'; }

bool SettingIsNo(const SystemConfig& config, int index) { return config.settings[index][0] == 'N'; }

int SettingNumber(const SystemConfig& config, int index) { return std::atoi(SettingText(config, index).c_str()); }

double SettingReal(const SystemConfig& config, int index) { return std::atof(SettingText(config, index).c_str()); }

}  // namespace quendix
