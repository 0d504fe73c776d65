// quendix-batch export of every frame of a video into one animated file: GIF, APNG, WebM or MP4.
#pragma once

#include <string>

#include "app/picture_files.h"
#include "app/picture_look.h"
#include "app/video_settings.h"
#include "video/video_reader.h"

namespace quendix {

enum class AnimationFormat { Gif, Apng, Webm, Mp4 };

struct AnimationRequest {
  AnimationFormat format = AnimationFormat::Gif;
  std::string output;  // the host path
  PictureLook look;
  int framesPerSecond = 10;
  bool lossless = false;  // WebM and MP4
  int crf = -1;           // WebM and MP4: -1 for the format's default
};

// Counts the frames left in the reader's file without reading them; -1 when the file is damaged.
int CountFramesLeft(const std::string& dosPath);

// Writes every frame the reader has left, each drawn over the one before as the player does,
// into the request's file, which replaces an old one only once complete. Prints the report
// and returns false when anything fails.
bool ExportAnimation(VideoReader& reader, int frameCount, const AnimationRequest& request, const RgbPalette& palette);

}  // namespace quendix
