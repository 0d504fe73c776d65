// The settings of SystemConfig as the system reads them: texts, yes/no flags and numbers.
#include "core/system_config.h"

#include <cstdlib>

namespace quendix {

std::string SettingText(const SettingFields& settings, int index) { return FieldText(settings[index]); }

bool SettingIsYes(const SettingFields& settings, int index) { return settings[index][0] == 'Y'; }

bool SettingIsNo(const SettingFields& settings, int index) { return settings[index][0] == 'N'; }

int SettingNumber(const SettingFields& settings, int index) { return std::atoi(SettingText(settings, index).c_str()); }

double SettingReal(const SettingFields& settings, int index) { return std::atof(SettingText(settings, index).c_str()); }

}  // namespace quendix
