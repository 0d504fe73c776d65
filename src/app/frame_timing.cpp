// The GIF delays and the millisecond times of exported animations.
#include "app/frame_timing.h"

namespace quendix {

namespace {

constexpr int kFastestGifRate = 50;

// The 50-a-second step a frame falls in when frames are left out.
int GifStepOf(int frame, int framesPerSecond) { return frame * kFastestGifRate / framesPerSecond; }

}  // namespace

GifFrameTime GifTimeOf(int frame, int framesPerSecond) {
  if (framesPerSecond > kFastestGifRate) {
    const bool kept = frame == 0 || GifStepOf(frame, framesPerSecond) != GifStepOf(frame - 1, framesPerSecond);
    return GifFrameTime{.kept = kept, .delayCentiseconds = 100 / kFastestGifRate};
  }
  const int delay = (frame + 1) * 100 / framesPerSecond - frame * 100 / framesPerSecond;
  return GifFrameTime{.kept = true, .delayCentiseconds = delay};
}

int GifFramesLeftOut(int count, int framesPerSecond) {
  if (count <= 0 || framesPerSecond <= kFastestGifRate) return 0;
  return count - (GifStepOf(count - 1, framesPerSecond) + 1);
}

std::int64_t FrameStartMs(std::int64_t frame, int framesPerSecond) {
  return (frame * 2000 / framesPerSecond + 1) / 2;
}

}  // namespace quendix
