// WebM videos: frames coded as VP9 by libvpx, in the container of webm_container.h.
#pragma once

#include <memory>
#include <string>

#include "app/picture_files.h"
#include "app/picture_look.h"
#include "app/video_colours.h"
#include "app/video_settings.h"
#include "app/webm_container.h"

namespace quendix {

constexpr int kDefaultWebmCrf = 18;  // libvpx's 0 to 63

struct VpxEncoder;
struct VpxEncoderCloser {
  void operator()(VpxEncoder* encoder) const;
};

struct WebmWriter {
  std::unique_ptr<VpxEncoder, VpxEncoderCloser> encoder;
  WebmMuxer muxer;
  VideoSettings settings;
  VideoPlanes planes;
  long long nextFrame = 0;
  bool failed = false;
};

// Sets up the encoder (lossless: VP9 profile 1, RGB at 4:4:4; otherwise profile 0, 4:2:0) and
// creates the file. False with problem set when it cannot.
bool OpenWebmVideo(WebmWriter& writer, const std::string& path, const VideoSettings& settings, std::string& problem);
bool PutWebmVideoFrame(WebmWriter& writer, const ScaledPicture& picture, const RgbPalette& palette);
// Codes what the encoder still holds and closes the file, which then replaces any old one.
bool CloseWebmVideo(WebmWriter& writer);

}  // namespace quendix
