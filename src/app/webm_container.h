// The WebM container of a VP9 video track: the EBML header, the segment's seek head, info and
// track, the frames in clusters, and cues to the clusters that start with a key frame, so players
// can seek; written as they come, the sizes, the duration and the cues' place filled in at the end.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_files.h"

namespace quendix {

struct WebmVideoTrack {
  int width = 0;
  int height = 0;
  int framesPerSecond = 10;
  bool srgb = false;  // the frames hold green, blue and red planes, not Y, Cb and Cr
};

struct WebmMuxer {
  DosFileHandle out;
  WebmVideoTrack track;
  std::int64_t segmentSizeAt = 0;  // where the segment's size field is in the file
  std::int64_t segmentDataAt = 0;  // where its contents begin
  std::int64_t durationAt = 0;     // where the duration's eight bytes are
  std::int64_t cuesPositionAt = 0;  // where the seek head's eight bytes for the cues are
  std::int64_t clusterStartMs = -1;
  bool clusterStartsWithKey = false;
  std::vector<std::uint8_t> cluster;  // the contents of the cluster being gathered
  std::vector<std::pair<std::int64_t, std::int64_t>> cues;  // a key cluster's time, its offset in the segment
  std::int64_t frames = 0;
  bool failed = false;
};

// Creates the file (replacing one of that name only at CloseWebm, when complete) and writes the
// header, the info and the track. False when it cannot.
bool OpenWebm(WebmMuxer& muxer, const std::string& path, const WebmVideoTrack& track);
// Adds the next frame's compressed data; its time follows from its number and the frame rate.
bool PutWebmFrame(WebmMuxer& muxer, const std::uint8_t* data, std::size_t size, bool keyFrame);
// Writes the last cluster and the cues, fills in the segment's size, the duration (frames / fps)
// and the cues' place, and closes the file; false when anything failed, the old file then untouched.
bool CloseWebm(WebmMuxer& muxer);

// The EBML pieces, for the tests: an element ID as its bytes, a size as the shortest vint (at
// least minimumBytes long), an unsigned integer element, a float element, a string element.
void PutEbmlId(std::vector<std::uint8_t>& out, std::uint32_t id);
void PutEbmlSize(std::vector<std::uint8_t>& out, std::uint64_t size, int minimumBytes = 1);
void PutEbmlUnsigned(std::vector<std::uint8_t>& out, std::uint32_t id, std::uint64_t value);
void PutEbmlFloat(std::vector<std::uint8_t>& out, std::uint32_t id, double value);
void PutEbmlString(std::vector<std::uint8_t>& out, std::uint32_t id, const std::string& value);
// An element whose contents are already gathered.
void PutEbmlElement(std::vector<std::uint8_t>& out, std::uint32_t id, const std::vector<std::uint8_t>& contents);

}  // namespace quendix
