// MP4 videos: frames coded as H.264 by the ffmpeg libraries (libavcodec with libx264, libavformat),
// when the build found them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/picture_files.h"
#include "app/picture_look.h"
#include "app/video_colours.h"
#include "app/video_settings.h"
#include "platform/dos_files.h"

namespace quendix {

constexpr int kDefaultMp4Crf = 16;  // libx264's 0 to 51

// Whether this build can write MP4 files; when not, what to install.
bool Mp4WriterBuiltIn();
const char* Mp4WriterMissingText();

struct Mp4Encoder;
struct Mp4EncoderCloser {
  void operator()(Mp4Encoder* encoder) const;
};

struct Mp4Writer {
  std::unique_ptr<Mp4Encoder, Mp4EncoderCloser> encoder;
  DosFileHandle out;
  VideoSettings settings;
  VideoPlanes planes;
  std::vector<std::uint8_t> rgb;
  long long nextFrame = 0;
  bool failed = false;
};

// Sets up libx264 (lossless: RGB at quantiser 0; otherwise 4:2:0 at the constant quality) and
// the MP4 muxer over a file that replaces one of that name only when complete. False with
// problem set when it cannot.
bool OpenMp4Video(Mp4Writer& writer, const std::string& path, const VideoSettings& settings, std::string& problem);
bool PutMp4VideoFrame(Mp4Writer& writer, const ScaledPicture& picture, const RgbPalette& palette);
bool CloseMp4Video(Mp4Writer& writer);

}  // namespace quendix
