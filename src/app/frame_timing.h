// When each frame of an exported animation is shown, in the units of each file format.
#pragma once

#include <cstdint>

namespace quendix {

// A GIF counts in hundredths of a second, and most players show no frame for less than two, so:
// up to 50 frames a second every frame is kept, the delays alternating so that frame n ends at
// floor(100 * (n + 1) / fps) hundredths (3, 3, 4 for 30 frames a second); above 50 frames are
// left out evenly, as many as keep 50 a second, each shown for 2 hundredths.
struct GifFrameTime {
  bool kept = true;
  int delayCentiseconds = 0;
};
GifFrameTime GifTimeOf(int frame, int framesPerSecond);
// How many of count frames a GIF at framesPerSecond leaves out.
int GifFramesLeftOut(int count, int framesPerSecond);

// The start of frame n in milliseconds, rounded to the nearest (a WebM file's time unit).
std::int64_t FrameStartMs(std::int64_t frame, int framesPerSecond);

}  // namespace quendix
