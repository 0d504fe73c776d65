// The options of render and export that lay out every picture they write: --scale and --aspect.
#pragma once

#include <optional>
#include <string>

#include "app/batch_command.h"
#include "app/picture_look.h"

namespace quendix {

// --scale N (1 to 8; defaultScale when not given) and --aspect 4:3|1:1 (square pixels when not
// given). Nothing, with problem set, when --aspect names another shape.
std::optional<PictureLook> ReadPictureLook(const BatchRun& run, int defaultScale, std::string& problem);

}  // namespace quendix
