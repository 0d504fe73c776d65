// Fuzz target: QUENDIX.CFG, QUENDIX.RGB and QUENDIX.FNF as start-up reads them, then the text
// screen in the configured colours and the directory switches the configuration names.
//
// Input: the three files joined by the part separator; an empty part is a missing file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/configuration_files.h"
#include "fuzz_machine.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "shell/program_start.h"

namespace quendix {
namespace {

void WriteStartFile(const char* name, std::string_view bytes) {
  if (!bytes.empty()) WriteDriveFile(name, bytes);
}

// Every switch must leave a current directory on a mounted drive: none may reach outside C:.
void SwitchDirectories(const SystemConfig& config) {
  GoToWorkDirectory(config.folders);
  FindDosFiles("*.WBJ");
  FuzzCheck(CurrentDrive() == 3, "the work directory stays on drive C:");
  GoToVideoDirectory(config.folders);
  FindDosFiles("*.VDO");
  FuzzCheck(CurrentDrive() == 3, "the video directory stays on drive C:");
  GoToStartDirectory(config.folders);
  FuzzCheck(CurrentDirectory() == "C:\\", "the start directory is the root of C:");
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  StartFuzzInput();
  std::vector<std::string_view> files = SplitParts(InputText(data, size), 3);
  WriteStartFile(kConfigurationFileName, files[0]);
  WriteStartFile(kColorChartFileName, files[1]);
  WriteStartFile("QUENDIX.FNF", files[2]);
  std::unique_ptr<SystemConfig> config;
  try {
    config = LoadStartupFiles(8);
  } catch (const ProgramExit& exit) {
    FuzzCheck(exit.code >= kExitNoConfiguration && exit.code <= kExitNoGlyphFile, "start-up ends with codes 2 to 4");
    return 0;
  }
  SetUpTextScreen(*config);
  SwitchDirectories(*config);
  for (int i = 0; i < kSettingCount; ++i) {
    SettingNumber(config->settings, i);
    SettingReal(config->settings, i);
  }
  return 0;
}
