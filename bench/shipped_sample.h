// The shipped samples GLOSSY and SCENE as the sample benchmarks render them: the configuration and
// the document from the shipped home, ready for the passes.
#pragma once

#include "core/configuration_files.h"
#include "core/system_config.h"
#include "documents/object_file.h"
#include "interpreter/object_render.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace quendix {

// Sample 0 is GLOSSY, 1 SCENE. False when the configuration or the sample cannot be read.
inline bool LoadShippedSample(long sample, SystemConfig& config, ObjectDocument& document) {
  static const char* const kSamples[] = {"C:\\WORK\\GLOSSY.WBJ", "C:\\WORK\\SCENE.WBJ"};
  MountDriveC(QUENDIX_SHIPPED_HOME);
  if (!LoadConfiguration(config) ||
      ReadObjectDocument(kSamples[sample], document).status != DocumentReadStatus::Complete ||
      !PrepareObjectRender(document)) {
    return false;
  }
  ResetConsole();
  return true;
}

}  // namespace quendix
