// Reading --scale and --aspect.
#include "app/batch_picture_options.h"

namespace quendix {

// Turns the scale and aspect options into a PictureLook. A bad aspect fills problem and returns
// nothing, so test the result first; without --aspect the shape stays as PictureLook sets it.
std::optional<PictureLook> ReadPictureLook(const BatchRun& run, int defaultScale, std::string& problem) {
  PictureLook look;
  look.scale = NumberOption(run, "--scale").value_or(defaultScale);
  if (const std::optional<std::string> aspect = OptionValue(run, "--aspect")) {
    const std::optional<bool> fourByThree = ParseAspect(*aspect);
    if (!fourByThree) {
      problem = "--aspect is 4:3 (as a 4:3 screen shows the picture) or 1:1 (square pixels)";
      return std::nullopt;
    }
    look.fourByThree = *fourByThree;
  }
  return look;
}

}  // namespace quendix
