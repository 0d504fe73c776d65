// Animations written as text for the compile tests, their object files in the work directory,
// and the frames of a video file read back as pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/script_document.h"
#include "interpreter/render_harness.h"

namespace quendix {

struct TimeDetails {
  std::string start = "0";
  std::string increment = "0";
  std::string frames = "1";
};

// An animation document with the system chart of the test folder; each part is an object
// (the name of its object file) with its action details.
AnimationDocument TestAnimation(const std::string& video, const std::vector<PartText>& objects,
                                std::string_view camera, std::string_view light, const TimeDetails& time);

// Writes NAME.WBJ into the work directory of config, with these object parts and nothing else.
void WriteObjectFile(const SystemConfig& config, const std::string& name, const std::vector<PartText>& parts);

using VideoFramePicture = std::array<std::uint8_t, 320 * 200>;
struct VideoContents {
  bool opened = false;
  ColorChart palette{};
  std::vector<VideoFramePicture> frames;  // each drawn over the one before, as the player does
  std::vector<bool> full;                 // whether each frame is a full picture
};
// Reads every frame of the video file at the DOS path ("C:\\VIDEO\\WALK.VDO").
VideoContents ReadVideoContents(const std::string& dosPath);

}  // namespace quendix
