// Writing the configuration and colour chart files back, always in the start directory.
#include "shell/configuration_save.h"

#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "platform/dos_files.h"
#include "textui/key_codes.h"
#include "textui/messages.h"
#include "textui/questions.h"
#include "textui/text_screen.h"

namespace quendix {

namespace {

// Writes the whole file or nothing: the platform replaces the old file only once the new one is complete.
bool WriteWholeFile(const char* name, const std::uint8_t* data, std::size_t size) {
  DosFileHandle file = OpenDosFile(name, DosOpenMode::Write);
  if (!file) return false;
  bool written = WriteDosFile(*file, data, size);
  return CloseDosFile(std::move(file)) && written;
}

void ReportNotSaved(const char* name, int pageLevel) {
  ShowMessage(std::string("Cannot write ") + name, kAttrError, pageLevel);
}

}  // namespace

int SaveConfiguration(SystemConfig& config, std::int16_t& savedFlag) {
  GoToStartDirectory(config.folders);
  int key = SettingIsYes(config.settings, kSettingPromptOnSave)
                ? AskQuestion("Save configuration ? (Y/N)", kAttrMessage, 1)
                : kKeyEnter;
  if (!AnswersYes(Question::Save, key)) return key;
  std::vector<std::uint8_t> bytes = EncodeConfiguration(config);
  if (!WriteWholeFile(kConfigurationFileName, bytes.data(), bytes.size())) {
    // The caller stays where it was with the changes still in memory.
    ReportNotSaved(kConfigurationFileName, 1);
    return kKeyEsc;
  }
  savedFlag = 1;
  return key;
}

bool SaveColorChart(SystemConfig& config, int pageLevel) {
  GoToStartDirectory(config.folders);
  if (pageLevel != -1 && SettingIsYes(config.settings, kSettingPromptOnSave)) {
    if (!AskYes(Question::Save, "Save color chart ? (Y/N)", kAttrMessage, pageLevel)) return false;
  }
  if (!config.colours.colorChart) return false;
  if (!WriteColorChartFile(config)) {
    // Level -1 is a caller in graphics mode, which reports on its own.
    if (pageLevel >= 0) ReportNotSaved(kColorChartFileName, pageLevel);
    return false;
  }
  return true;
}

}  // namespace quendix
