// The MP4 writer of a build made without the ffmpeg libraries: it says what to install.
#include "app/mp4_writer.h"

namespace quendix {

struct Mp4Encoder {};

void Mp4EncoderCloser::operator()(Mp4Encoder* encoder) const { delete encoder; }

bool Mp4WriterBuiltIn() { return false; }

const char* Mp4WriterMissingText() {
  return "MP4 output needs the ffmpeg libraries, and this quendix-batch was built without them: install "
         "libavformat-dev, libavcodec-dev and libavutil-dev (tools/install-dependencies does) and build again";
}

bool OpenMp4Video(Mp4Writer&, const std::string&, const VideoSettings&, std::string& problem) {
  problem = Mp4WriterMissingText();
  return false;
}

bool PutMp4VideoFrame(Mp4Writer&, const ScaledPicture&, const RgbPalette&) { return false; }

bool CloseMp4Video(Mp4Writer&) { return false; }

}  // namespace quendix
