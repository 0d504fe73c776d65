// A small WebM (Matroska) muxer for one VP9 track.
#include "app/webm_container.h"

#include <cstring>
#include <new>

#include "app/frame_timing.h"

namespace quendix {

namespace {

// The element IDs of the Matroska format (of which WebM is a part).
constexpr std::uint32_t kEbml = 0x1A45DFA3, kEbmlVersion = 0x4286, kEbmlReadVersion = 0x42F7,
                        kEbmlMaxIdLength = 0x42F2, kEbmlMaxSizeLength = 0x42F3, kDocType = 0x4282,
                        kDocTypeVersion = 0x4287, kDocTypeReadVersion = 0x4285;
// The IDs include their length marker bits, so PutEbmlId writes them as they stand, without adding
// a marker as PutEbmlSize does.
constexpr std::uint32_t kSegment = 0x18538067, kInfo = 0x1549A966, kTimecodeScale = 0x2AD7B1, kDuration = 0x4489,
                        kMuxingApp = 0x4D80, kWritingApp = 0x5741;
constexpr std::uint32_t kTracks = 0x1654AE6B, kTrackEntry = 0xAE, kTrackNumber = 0xD7, kTrackUid = 0x73C5,
                        kTrackType = 0x83, kCodecId = 0x86, kFlagLacing = 0x9C, kDefaultDuration = 0x23E383,
                        kVideo = 0xE0, kPixelWidth = 0xB0, kPixelHeight = 0xBA, kColour = 0x55B0,
                        kMatrixCoefficients = 0x55B1, kRange = 0x55B9;
constexpr std::uint32_t kCluster = 0x1F43B675, kTimecode = 0xE7, kSimpleBlock = 0xA3;
constexpr std::uint32_t kSeekHead = 0x114D9B74, kSeek = 0x4DBB, kSeekId = 0x53AB, kSeekPosition = 0x53AC;
constexpr std::uint32_t kCues = 0x1C53BB6B, kCuePoint = 0xBB, kCueTime = 0xB3, kCueTrackPositions = 0xB7,
                        kCueTrack = 0xF7, kCueClusterPosition = 0xF1;

// Matroska reads that offset as signed, so 32767 ms is the most it can hold.
constexpr int kLongestClusterMs = 30000;  // block times are 16-bit offsets from the cluster's

// A failure sticks: once failed is set, the short circuit skips all later writes, and callers can
// chain calls and look at the result once.
bool Write(WebmMuxer& muxer, const std::vector<std::uint8_t>& bytes) {
  muxer.failed = muxer.failed || !WriteDosFile(*muxer.out, bytes.data(), bytes.size());
  return !muxer.failed;
}

std::vector<std::uint8_t> EbmlHeader() {
  std::vector<std::uint8_t> contents;
  PutEbmlUnsigned(contents, kEbmlVersion, 1);
  PutEbmlUnsigned(contents, kEbmlReadVersion, 1);
  // These two limits match what PutEbmlId and PutEbmlSize can produce: IDs of up to four bytes and
  // sizes of up to eight.
  PutEbmlUnsigned(contents, kEbmlMaxIdLength, 4);
  PutEbmlUnsigned(contents, kEbmlMaxSizeLength, 8);
  PutEbmlString(contents, kDocType, "webm");
  PutEbmlUnsigned(contents, kDocTypeVersion, 4);
  PutEbmlUnsigned(contents, kDocTypeReadVersion, 2);
  std::vector<std::uint8_t> header;
  PutEbmlElement(header, kEbml, contents);
  return header;
}

// Built from the inside out, because an element's size stands before its contents and must be
// known first.
std::vector<std::uint8_t> TrackElements(const WebmVideoTrack& track) {
  std::vector<std::uint8_t> video;
  PutEbmlUnsigned(video, kPixelWidth, static_cast<std::uint64_t>(track.width));
  PutEbmlUnsigned(video, kPixelHeight, static_cast<std::uint64_t>(track.height));
  std::vector<std::uint8_t> colour;
  PutEbmlUnsigned(colour, kMatrixCoefficients, track.srgb ? 0 : 6);  // identity (RGB) or BT.601
  PutEbmlUnsigned(colour, kRange, track.srgb ? 2 : 1);               // full or broadcast range
  PutEbmlElement(video, kColour, colour);
  std::vector<std::uint8_t> entry;
  PutEbmlUnsigned(entry, kTrackNumber, 1);
  PutEbmlUnsigned(entry, kTrackUid, 1);
  PutEbmlUnsigned(entry, kTrackType, 1);  // video
  PutEbmlString(entry, kCodecId, "V_VP9");
  PutEbmlUnsigned(entry, kFlagLacing, 0);
  // In nanoseconds, rounded down: 10 frames per second give 100000000, 30 give 33333333. The frame
  // rate must not be zero.
  PutEbmlUnsigned(entry, kDefaultDuration, static_cast<std::uint64_t>(1000000000 / track.framesPerSecond));
  PutEbmlElement(entry, kVideo, video);
  std::vector<std::uint8_t> tracks;
  PutEbmlElement(tracks, kTrackEntry, entry);
  std::vector<std::uint8_t> element;
  PutEbmlElement(element, kTracks, tracks);
  return element;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// A seek entry for the element id at position, written in eight bytes so it can be filled in later.
void PutSeek(std::vector<std::uint8_t>& out, std::uint32_t id, std::uint64_t position) {
  std::vector<std::uint8_t> seek;
  std::vector<std::uint8_t> idBytes;
  PutEbmlId(idBytes, id);
  PutEbmlElement(seek, kSeekId, idBytes);
  PutEbmlId(seek, kSeekPosition);
  PutEbmlSize(seek, 8);
  PutBigEndian(seek, position, 8);
  PutEbmlElement(out, kSeek, seek);
}

// durationAt receives the offset of the duration's value from the start of the returned element,
// not from the start of the file.
std::vector<std::uint8_t> InfoElement(std::size_t& durationAt) {
  std::vector<std::uint8_t> info;
  PutEbmlUnsigned(info, kTimecodeScale, 1000000);  // block times in milliseconds
  PutEbmlString(info, kMuxingApp, "quendix-batch");
  PutEbmlString(info, kWritingApp, "quendix-batch");
  const std::size_t durationOffset = info.size();
  PutEbmlFloat(info, kDuration, 0.0);
  std::vector<std::uint8_t> element;
  PutEbmlElement(element, kInfo, info);
  // The first difference is the length of the info's own ID and size, 4 + 1 = 5. The elements
  // before the duration take 7 + 16 + 16 = 39 bytes, and its two-byte ID and one-byte size add 3,
  // so the value starts at 47.
  durationAt = element.size() - info.size() + durationOffset + 3;  // after the duration's id and size
  return element;
}

// The segment's start with an eight-byte size to fill in, then the seek head (the cues' place to
// fill in), the info (its duration to fill in) and the track.
bool WriteSegmentStart(WebmMuxer& muxer) {
  std::vector<std::uint8_t> start;
  PutEbmlId(start, kSegment);
  // The ID is still in memory, so its four bytes are added to the file position to find the size
  // field behind it.
  muxer.segmentSizeAt = TellDosFile(*muxer.out) + static_cast<std::int64_t>(start.size());
  PutEbmlSize(start, 0, 8);
  if (!Write(muxer, start)) return false;
  // Seek and cue positions in the file count from this point, not from the start of the file.
  muxer.segmentDataAt = TellDosFile(*muxer.out);
  std::size_t durationInInfo = 0;
  const std::vector<std::uint8_t> info = InfoElement(durationInInfo);
  const std::vector<std::uint8_t> tracks = TrackElements(muxer.track);
  // Three entries of the same size whatever their positions: the sizes are known before them.
  std::vector<std::uint8_t> sized;
  for (std::uint32_t id : {kInfo, kTracks, kCues}) PutSeek(sized, id, 0);
  std::vector<std::uint8_t> probe;
  PutEbmlElement(probe, kSeekHead, sized);
  // Each seek entry takes 21 bytes, so the seek head is 4 + 1 + 63 = 68 bytes long. The info then
  // starts at 68 and, being 55 bytes long, puts the track at 123.
  const std::uint64_t infoAt = probe.size(), tracksAt = infoAt + info.size();
  std::vector<std::uint8_t> entries;
  PutSeek(entries, kInfo, infoAt);
  PutSeek(entries, kTracks, tracksAt);
  // The cues must stay the last entry, since cuesPositionAt below is found by counting back from
  // the seek head's end. The zero is overwritten in FinishSegment.
  PutSeek(entries, kCues, 0);
  std::vector<std::uint8_t> seekHead;
  PutEbmlElement(seekHead, kSeekHead, entries);
  // The last eight bytes of the 68 are the cues' position, so it lies at 60 in the segment.
  muxer.cuesPositionAt = muxer.segmentDataAt + static_cast<std::int64_t>(seekHead.size() - 8);
  muxer.durationAt = muxer.segmentDataAt + static_cast<std::int64_t>(infoAt + durationInInfo);
  return Write(muxer, seekHead) && Write(muxer, info) && Write(muxer, tracks);
}

std::vector<std::uint8_t> CuesElement(const WebmMuxer& muxer) {
  std::vector<std::uint8_t> points;
  for (const auto& [timeMs, offset] : muxer.cues) {
    std::vector<std::uint8_t> positions;
    PutEbmlUnsigned(positions, kCueTrack, 1);
    PutEbmlUnsigned(positions, kCueClusterPosition, static_cast<std::uint64_t>(offset));
    std::vector<std::uint8_t> point;
    PutEbmlUnsigned(point, kCueTime, static_cast<std::uint64_t>(timeMs));
    PutEbmlElement(point, kCueTrackPositions, positions);
    PutEbmlElement(points, kCuePoint, point);
  }
  std::vector<std::uint8_t> element;
  PutEbmlElement(element, kCues, points);
  return element;
}

// Writes the gathered cluster as one element, whose size is known only now. With nothing gathered
// it writes nothing and just reports whether an earlier write failed.
bool FlushCluster(WebmMuxer& muxer) {
  if (muxer.cluster.empty()) return !muxer.failed;
  // Must come before the write, while the file position is still the cluster's start. Clusters
  // begun because of the time limit get no cue, since a player cannot start decoding there.
  if (muxer.clusterStartsWithKey) muxer.cues.emplace_back(muxer.clusterStartMs, TellDosFile(*muxer.out) - muxer.segmentDataAt);
  std::vector<std::uint8_t> element;
  PutEbmlElement(element, kCluster, muxer.cluster);
  muxer.cluster.clear();
  return Write(muxer, element);
}


// Overwrites bytes in place, so the new ones must be as many as those reserved. It leaves the file
// position behind them, so nothing may be appended afterwards.
bool Patch(WebmMuxer& muxer, std::int64_t at, const std::vector<std::uint8_t>& bytes) {
  return SeekDosFile(*muxer.out, at, SEEK_SET) && Write(muxer, bytes);
}

// The last cluster, the cues and the fields filled in at the end; false when anything failed.
bool FinishSegment(WebmMuxer& muxer) {
  bool closed = !muxer.failed && FlushCluster(muxer);
  std::vector<std::uint8_t> cuesAt;
  if (closed) {
    // Taken after the last cluster is flushed and before the cues are written, when the file
    // position is where the cues will start.
    PutBigEndian(cuesAt, static_cast<std::uint64_t>(TellDosFile(*muxer.out) - muxer.segmentDataAt), 8);
    closed = Write(muxer, CuesElement(muxer));
  }
  if (closed) {
    const std::int64_t end = TellDosFile(*muxer.out);
    std::vector<std::uint8_t> size;
    // Bit 56 is the marker of an eight-byte size, matching the field reserved in
    // WriteSegmentStart: 1000 becomes 01 00 00 00 00 00 03 E8.
    PutBigEndian(size, static_cast<std::uint64_t>(end - muxer.segmentDataAt) | (std::uint64_t{1} << 56), 8);
    std::vector<std::uint8_t> duration;
    // In units of the timecode scale, milliseconds: 25 frames at 10 per second give 2500.
    double ms = static_cast<double>(muxer.frames) * 1000.0 / muxer.track.framesPerSecond;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &ms, sizeof bits);
    PutBigEndian(duration, bits, 8);
    closed = Patch(muxer, muxer.segmentSizeAt, size) && Patch(muxer, muxer.durationAt, duration) &&
             Patch(muxer, muxer.cuesPositionAt, cuesAt);
  }
  return closed;
}

}  // namespace

// The value alone decides the length: 0xAE takes one byte, 0x4DBB two, 0x2AD7B1 three and
// 0x1F43B675 four.
void PutEbmlId(std::vector<std::uint8_t>& out, std::uint32_t id) {
  int bytes = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
  PutBigEndian(out, id, bytes);
}

void PutEbmlSize(std::vector<std::uint8_t>& out, std::uint64_t size, int minimumBytes) {
  int bytes = minimumBytes;
  // A vint of n bytes holds 7n bits; all of them set is kept for "unknown".
  while (bytes < 8 && size >= (std::uint64_t{1} << (7 * bytes)) - 1) ++bytes;
  // The marker bit above the 7n value bits tells readers the length. Size 5 becomes 0x85; 127
  // would set all seven bits of one byte, so it takes two, 0x407F.
  PutBigEndian(out, size | (std::uint64_t{1} << (7 * bytes)), bytes);
}

// Uses the fewest bytes that hold the value, but at least one, so zero is written as a single zero
// byte.
void PutEbmlUnsigned(std::vector<std::uint8_t>& out, std::uint32_t id, std::uint64_t value) {
  int bytes = 1;
  while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
  PutEbmlId(out, id);
  PutEbmlSize(out, static_cast<std::uint64_t>(bytes));
  PutBigEndian(out, value, bytes);
}

// Always eight bytes, whatever the value, which lets FinishSegment overwrite the duration without
// moving anything.
void PutEbmlFloat(std::vector<std::uint8_t>& out, std::uint32_t id, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutEbmlId(out, id);
  PutEbmlSize(out, 8);
  PutBigEndian(out, bits, 8);
}

void PutEbmlString(std::vector<std::uint8_t>& out, std::uint32_t id, const std::string& value) {
  PutEbmlId(out, id);
  PutEbmlSize(out, value.size());
  out.insert(out.end(), value.begin(), value.end());
}

void PutEbmlElement(std::vector<std::uint8_t>& out, std::uint32_t id, const std::vector<std::uint8_t>& contents) {
  PutEbmlId(out, id);
  PutEbmlSize(out, contents.size());
  out.insert(out.end(), contents.begin(), contents.end());
}

bool OpenWebm(WebmMuxer& muxer, const std::string& path, const WebmVideoTrack& track) {
  muxer.out = OpenReplacingHostFile(path);
  if (!muxer.out) return false;
  // Must be set before WriteSegmentStart, which reads the track's size, frame rate and colours
  // from the muxer.
  muxer.track = track;
  try {
    return Write(muxer, EbmlHeader()) && WriteSegmentStart(muxer);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PutWebmFrame(WebmMuxer& muxer, const std::uint8_t* data, std::size_t size, bool keyFrame) {
  if (muxer.failed) return false;
  try {
    const std::int64_t startMs = FrameStartMs(muxer.frames++, muxer.track.framesPerSecond);
    // The first frame, a key frame, or one more than 30 s after the cluster's start opens a new
    // cluster. At 10 frames per second, a cluster begun at 0 still takes the frame at 30000 ms;
    // the one at 30100 starts the next.
    if (muxer.clusterStartMs < 0 || keyFrame || startMs - muxer.clusterStartMs > kLongestClusterMs) {
      // The old cluster goes out before the next lines change its start time and key flag, which
      // FlushCluster needs for the cue.
      if (!FlushCluster(muxer)) return false;
      muxer.clusterStartMs = startMs;
      muxer.clusterStartsWithKey = keyFrame;
      PutEbmlUnsigned(muxer.cluster, kTimecode, static_cast<std::uint64_t>(startMs));
    }
    PutEbmlId(muxer.cluster, kSimpleBlock);
    // Four bytes precede the frame's data: one for the track number, two for the time offset and
    // one for the flags.
    PutEbmlSize(muxer.cluster, size + 4);
    muxer.cluster.push_back(0x81);  // track 1
    PutBigEndian(muxer.cluster, static_cast<std::uint64_t>(startMs - muxer.clusterStartMs), 2);
    muxer.cluster.push_back(keyFrame ? 0x80 : 0x00);
    muxer.cluster.insert(muxer.cluster.end(), data, data + size);
    return true;
  } catch (const std::bad_alloc&) {
    muxer.failed = true;
    return false;
  }
}

bool CloseWebm(WebmMuxer& muxer) {
  if (!muxer.out) return false;
  try {
    if (!FinishSegment(muxer)) {
      // Lets go of the handle without CloseDosFile, the call that completes the file on success.
      muxer.out.reset();
      return false;
    }
  } catch (const std::bad_alloc&) {
    muxer.out.reset();
    return false;
  }
  return CloseDosFile(std::move(muxer.out));
}

}  // namespace quendix
