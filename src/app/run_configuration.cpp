// Loading the start-up files of a batch run, with the shipped files where the start directory has none.
#include "app/run_configuration.h"

#include <algorithm>

#include "app/shipped_files.h"
#include "core/configuration_files.h"
#include "platform/dos_files.h"
#include "script/glyph_file.h"

namespace quendix {

std::unique_ptr<SystemConfig> LoadRunConfiguration(const BatchRun& run) {
  auto config = std::make_unique<SystemConfig>();  // holds the shipped configuration
  SelectDrive(run.startDirectory[0] - 'A' + 1);
  ChangeDirectory(run.startDirectory);
  if (!LoadConfiguration(*config)) SetFieldText(config->folders.startDirectory, run.startDirectory);
  if (!LoadColorChart(*config)) {
    std::string_view shipped = ShippedColorChartBytes();
    std::copy_n(shipped.begin(), std::min(shipped.size(), config->colours.colorChart->size()), config->colours.colorChart->begin());
  }
  if (!LoadGlyphs(*config)) LoadGlyphText(*config, ShippedGlyphText());
  SetFieldText(config->folders.workDirectory, run.workDirectory);
  SetFieldText(config->folders.videoDirectory, run.videoDirectory);
  return config;
}

}  // namespace quendix
