// Joining video files, frame range files above all, into one video file: the header and palette
// of a whole compile, then every frame of every file in order, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "video/video_range.h"

namespace quendix {

struct JoinInput {
  std::string path;  // DOS path
  std::string name;  // as the messages name it
};

struct JoinResult {
  std::string problem;  // why nothing was written; empty when joined
  int frames = 0;       // frames in the joined file
};

// Checks the inputs, then writes output (replacing a file there only once it is complete): each
// must be a sound video file of version 2 with the first one's palette. A range file tells its
// frames, so a range that lacks frames of its own, comes from another animation than the ranges
// before it, or leaves a gap or an overlap after the frames before it (the first file beginning at
// frame 0) is refused; an ordinary video file tells nothing and is taken to follow on.
JoinResult JoinVideoFiles(const std::vector<JoinInput>& inputs, const std::string& output);

}  // namespace quendix
