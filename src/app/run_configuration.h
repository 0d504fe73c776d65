// The configuration a quendix-batch run works with: the start directory's files or the shipped ones.
#pragma once

#include <memory>

#include "app/batch_command.h"
#include "core/system_config.h"

namespace quendix {

// Reads QUENDIX.CFG, QUENDIX.RGB and QUENDIX.FNF from the start directory; where one is missing,
// the shipped one is used instead. The work and video directories are the run's, not the file's.
// Leaves the start directory current.
std::unique_ptr<SystemConfig> LoadRunConfiguration(const BatchRun& run);

}  // namespace quendix
