// The three script documents in memory: object, animation and video frame editor documents.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/system_config.h"
#include "video/frame_record.h"

namespace quendix {

// Fixed text fields, zero-terminated within their width and kept byte for byte as the file has them.
using DocumentName = std::array<char, 16>;
using DescriptionText = std::array<char, 48>;
using PartName = std::array<char, 32>;
using TimeText = std::array<char, 8>;
using Descriptions = std::array<DescriptionText, 4>;

// Capacities of the sections; the editors never go beyond them.
constexpr int kMaxObjectParts = 30;
constexpr int kMaxPartLines = 100;
constexpr int kMaxActionLines = 100;
constexpr int kMaxCameraLines = 30;
constexpr int kMaxLightLines = 30;
constexpr int kMaxFrameLines = 100;
constexpr int kMaxLineLength = 255;  // the script text editor's longest line
constexpr int kMaxAnimationFrames = 9999;  // the four digits the time details take

// A script section: the lines in use, each one script line without terminator.
using ScriptLines = std::vector<std::string>;

// A named group of lines: an object part, or in an animation the actions of one object file.
struct ObjectPart {
  PartName name{};
  ScriptLines lines;
};

struct ObjectDocument {
  DocumentName name{};
  Descriptions descriptions{};
  std::vector<ObjectPart> parts;  // "Object details"
  ScriptLines actionLines;        // "Action details"
  ScriptLines cameraLines;        // "Camera details"
  ScriptLines lightLines;         // "Light details"
  ColorChart chart{};
  FrameRecord picture;            // the last rendered picture; data length 0 when there is none
  std::int16_t saved = 1;         // 1 when the document equals its file, 0 after any change
};

struct AnimationDocument {
  DocumentName name{};
  DocumentName videoName{};       // base name of the video file to compile into
  Descriptions descriptions{};
  TimeText startingTime{};
  TimeText timeIncrement{};
  TimeText frameCount{};          // "number of frames", as typed
  std::vector<ObjectPart> parts;  // "Object action details", one per object file
  ScriptLines cameraLines;
  ScriptLines lightLines;
  ColorChart chart{};
  std::int16_t saved = 1;
};

struct FrameDocument {
  DocumentName name{};
  Descriptions descriptions{};
  ScriptLines lines;              // "Frame details"
  std::int16_t saved = 1;
};

// New documents under a name, as a name without a file starts them. Object and animation
// documents get a copy of chart; an animation's video file is named after the document,
// starting time "0", time increment "0", number of frames "1".
ObjectDocument NewObjectDocument(const std::string& name, const ColorChart& chart);
AnimationDocument NewAnimationDocument(const std::string& name, const ColorChart& chart);
FrameDocument NewFrameDocument(const std::string& name);

// The stored picture of an object document without data: the full screen from the top left.
FrameRecord EmptyStoredPicture();

}  // namespace quendix
