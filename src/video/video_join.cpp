// JoinVideoFiles: every input checked and placed, then the frames copied after one header.
#include "video/video_join.h"

#include <vector>

#include "core/error_channel.h"
#include "platform/dos_files.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

// Joins video files in the order given, in two passes. The first reads every frame of each input
// and keeps its palette, range and frame count; a running total of frames tells where the next
// range has to begin. The output is opened only after all checks have passed, so a rejected input
// leaves it untouched. The second pass copies the frame bytes unchanged behind a single header and
// palette. Problems travel back as text, with an empty string for none.
struct InputFacts {
  ColorChart palette{};
  std::optional<VideoRange> range;
  int frames = 0;
};

// Both ends are included: 5 and 5 give "frame 5", 5 and 7 give "frames 5 to 7".
std::string FramesText(int first, int last) {
  return first == last ? "frame " + std::to_string(first)
                       : "frames " + std::to_string(first) + " to " + std::to_string(last);
}

// Reads the palette, the range and the frame count of the input; the problem, or "".
std::string Inspect(const JoinInput& input, InputFacts& facts, bool first) {
  VideoReader reader;
  switch (OpenVideoReader(reader, input.path, facts.palette)) {
    case VideoOpenResult::NotFound: return input.name + ": File not found";
    case VideoOpenResult::WrongVersion: return input.name + ": Video file error: not a video file of version 2";
    case VideoOpenResult::Damaged: return input.name + ": Video frame error: its palette is cut short";
    case VideoOpenResult::Opened: break;
  }
  // Every frame read as a player reads it: a sound record of the whole screen; the joined
  // video begins with a full picture.
  for (; !VideoReaderAtEnd(reader); ++facts.frames) {
    // Kept because a failed read may have moved the position, while the test for a partial frame
    // must start where the frame begins.
    const std::int64_t at = reader.position;
    FrameRecordHandle frame = ReadNextVideoFrame(reader);
    // Takes back any error the read raised, since the problem is reported as text and must not
    // stay pending.
    TakePendingError();
    reader.position = frame ? reader.position : at;
    // Asked before the general case, so that an unfinished last frame is told apart from damage.
    // Frame numbers in these messages count from 0.
    if (!frame && TrailingPartialFrame(reader)) return input.name + ": Video frame error: it ends inside a frame";
    if (!frame) return input.name + ": Video frame error: frame " + std::to_string(facts.frames) + " is damaged";
    if (frame->width != 320 || frame->height != 200 || frame->screenOffset != 0 || frame->dataLength == 0) {
      return input.name + ": Video frame error: frame " + std::to_string(facts.frames) + " is not a whole picture";
    }
    // Only the first input needs a full picture at its start; a later one may open with a delta,
    // which builds on the last picture of the input before it.
    if (first && facts.frames == 0 && !IsFullPicture(*frame)) {
      return input.name + ": Video frame error: its first frame is a delta frame, which no video can begin with";
    }
  }
  VideoHeaderTail tail{};
  // Without a readable tail the range stays empty, and CheckInputs then places the input by its
  // frame count alone.
  if (ReadVideoHeaderTail(input.path, tail)) facts.range = DecodeVideoRange(tail);
  return "";
}

// What is wrong with the range of input after the frames before it (which end in front of
// expected), or "".
std::string PlaceRange(const JoinInput& input, const VideoRange& range, int frames, int expected,
                       const std::string& before) {
  // Checked first, because the comparisons below take the range to describe the frames really
  // held.
  if (range.count != frames) {
    return input.name + ": holds " + std::to_string(frames) + " of the " + std::to_string(range.count) +
           " frames of its range, " + FramesText(range.first, range.first + range.count - 1);
  }
  // With 100 frames before it, a range starting at 120 reports frames 100 to 119 as missing.
  if (range.first > expected) {
    const std::string where = before.empty() ? "in front of " + input.name : "between " + before + " and " + input.name;
    return FramesText(expected, range.first - 1) + (range.first - 1 == expected ? " is" : " are") + " missing " + where;
  }
  if (range.first < expected) {
    // The overlap ends at whichever stops first. With 100 frames before it, a range of 30 from 90
    // shares 90 to 99, while one of 20 from 10 shares 10 to 29.
    const int last = std::min(expected, range.first + range.count) - 1;
    return before + " and " + input.name + " both hold " + FramesText(range.first, last);
  }
  return "";
}

// Expects facts to have one entry per input already. Stops at the first problem, in input order.
std::string CheckInputs(const std::vector<JoinInput>& inputs, std::vector<InputFacts>& facts) {
  int expected = 0;
  const VideoRange* firstRange = nullptr;
  std::string firstRangeName;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    if (std::string problem = Inspect(inputs[k], facts[k], k == 0); !problem.empty()) return problem;
    // The joined file has room for one palette only, the first input's.
    if (facts[k].palette != facts[0].palette) return inputs[k].name + ": its palette differs from " + inputs[0].name + "'s";
    if (const std::optional<VideoRange>& range = facts[k].range) {
      if (firstRange != nullptr && range->fingerprint != firstRange->fingerprint) {
        return inputs[k].name + ": a range of another animation, or of other drawing settings, than " + firstRangeName;
      }
      const std::string before = k > 0 ? inputs[k - 1].name : "";
      if (std::string problem = PlaceRange(inputs[k], *range, facts[k].frames, expected, before); !problem.empty()) {
        return problem;
      }
      if (firstRange == nullptr) {
        // Points into facts, which must therefore not be resized while the loop runs.
        firstRange = &*range;
        firstRangeName = inputs[k].name;
      }
    }
    // Inputs without a range move the total on too: after 50 such frames, the next range must
    // begin at 50.
    expected += facts[k].frames;
  }
  return "";
}

// Copies the frames of the input, everything after its header and palette.
bool CopyFrames(DosFile& out, const std::string& path) {
  DosFileHandle in = OpenDosFile(path, DosOpenMode::Read);
  if (!in || !SeekDosFile(*in, kVideoFramesOffset, SEEK_SET)) return false;
  std::vector<std::uint8_t> block(65536);
  for (;;) {
    const std::size_t got = ReadDosFile(*in, block.data(), block.size());
    // No bytes can mean the end of the file or a read error; the failed flag decides which.
    if (got == 0) return !in->failed;
    if (!WriteDosFile(out, block.data(), got)) return false;
  }
}

}  // namespace

JoinResult JoinVideoFiles(const std::vector<JoinInput>& inputs, const std::string& output) {
  JoinResult result;
  std::vector<InputFacts> facts(inputs.size());
  // Must come before any use of facts[0], which needs at least one input.
  if (inputs.empty()) return {"nothing to join", 0};
  result.problem = CheckInputs(inputs, facts);
  if (!result.problem.empty()) return result;
  // Discards a failure noted earlier, so that the text taken after writing belongs to this output.
  TakeFileFailure();
  DosFileHandle out = OpenDosFile(output, DosOpenMode::Write);
  const VideoHeaderTail zeros{};
  // The tail is zero because the result is a whole video and not a range of one.
  bool written = out && WriteI16(*out, kVideoVersion) && WriteDosFile(*out, zeros.data(), zeros.size()) &&
                 WriteDosFile(*out, facts[0].palette.data(), facts[0].palette.size());
  for (std::size_t k = 0; written && k < inputs.size(); ++k) {
    written = CopyFrames(*out, inputs[k].path);
    result.frames += facts[k].frames;
  }
  // Closes the file even after a failed copy, and lets a failed close spoil the result.
  if (out) written = CloseDosFile(std::move(out)) && written;
  if (!written) {
    const std::string failure = TakeFileFailure();
    result.problem = "the joined video cannot be written" + (failure.empty() ? "" : ": " + failure);
  }
  return result;
}

}  // namespace quendix
