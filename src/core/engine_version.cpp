// The engine version, given by the build.
#include "core/engine_version.h"

#ifndef QUENDIX_ENGINE_VERSION
#define QUENDIX_ENGINE_VERSION "unknown"
#endif

namespace quendix {

const char* EngineVersion() { return QUENDIX_ENGINE_VERSION; }

}  // namespace quendix
