// What the WebM and MP4 writers are asked for: size, frame rate and quality.
#pragma once

namespace quendix {

struct VideoSettings {
  int width = 640;
  int height = 400;
  int framesPerSecond = 10;
  bool lossless = false;  // every pixel as it is, in red, green and blue
  int crf = -1;           // the constant quality level of lossy coding; -1 for the format's default
};

}  // namespace quendix
