// Fuzz target: a video file (.VDO): header, frame count, every frame read and decoded as the player
// draws it; the first frames are compressed again as full and delta frames and must decode the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/error_channel.h"
#include "fuzz_machine.h"
#include "platform/machine.h"
#include "video/frame_record.h"
#include "video/video_file.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

constexpr const char* kInput = "C:\\VIDEO\\FUZZ.VDO";
constexpr const char* kCopy = "C:\\VIDEO\\COPY.VDO";
constexpr int kFramesCopied = 3;

// The header and the frames as quendix-batch info and the frame editor's loads read them.
void ReadAsListed() {
  ColorChart palette{};
  ReadVideoHeader(palette, kInput);
  TakePendingError();
  std::int32_t bytes = 0;
  const int frames = CountVideoFrames(kInput, bytes);
  TakePendingError();
  for (int n = 0; n < std::min(frames, kFramesCopied) + 1; ++n) {
    ReadVideoFrame(kInput, n);
    TakePendingError();
  }
}

// Plays the file frame by frame onto graphics memory; the first pictures are appended to a copy,
// the first as a full frame and the others as deltas against the picture before.
void PlayAndCopy(std::vector<VideoPicture>& pictures) {
  VideoReader reader;
  ColorChart palette{};
  if (OpenVideoReader(reader, kInput, palette) != VideoOpenResult::Opened) return;
  auto picture = std::make_unique<VideoPicture>();
  FrameReadResult read;
  while ((read = DecodeNextVideoFrame(reader, *picture)).status == FrameReadStatus::Drawn) {
    if (pictures.size() < kFramesCopied) {
      auto previous = TheDisplay().graphics;
      TheDisplay().graphics = *picture;
      const bool full = pictures.empty();
      const std::int32_t length = full ? AppendFullFrame(kCopy, TheDisplay().graphics.data(), palette) : AppendDeltaFrame(kCopy, TheDisplay().graphics.data(), previous.data());
      FuzzCheck(length > 0, "a decoded picture can be appended to a video");
      pictures.push_back(*picture);
    }
    FuzzCheck(PendingErrorCode() == -1, "a frame that decodes raises nothing");
  }
  FuzzCheck(read.status == FrameReadStatus::EndOfFile || PendingErrorCode() == read.code,
            "a frame that fails raises the code it reports");
  TakePendingError();
}

// The copy decodes to the same pictures.
void CheckCopy(const std::vector<VideoPicture>& pictures) {
  if (pictures.empty()) return;
  VideoReader reader;
  ColorChart palette{};
  FuzzCheck(OpenVideoReader(reader, kCopy, palette) == VideoOpenResult::Opened, "the copy opens");
  auto picture = std::make_unique<VideoPicture>();
  for (const VideoPicture& expected : pictures) {
    FuzzCheck(DecodeNextVideoFrame(reader, *picture).status == FrameReadStatus::Drawn, "every copied frame decodes");
    FuzzCheck(*picture == expected, "a copied frame decodes to the picture it was made from");
  }
  FuzzCheck(VideoReaderAtEnd(reader), "the copy holds the copied frames only");
}

// What --continue, --append and SAVE do before they append: a last frame cut off in writing is
// cut away, after which the file ends with a whole frame; a header cut off is recognised as one.
void MendAsContinued(const std::uint8_t* data, std::size_t size) {
  WriteDriveFile("VIDEO/MEND.VDO", InputText(data, size));
  constexpr const char* kMend = "C:\\VIDEO\\MEND.VDO";
  std::int64_t length = 0;
  if (VideoHeaderCutOff(kMend, length)) FuzzCheck(length > 0 && length < 784, "a header cut off is shorter than one");
  VideoFrameWalk before;
  const bool walked = WalkVideoFrames(kMend, before);
  int kept = 0;
  const std::int64_t cut = CutPartialFrame(kMend, kept);
  FuzzCheck(!walked || kept == before.frames, "the cut keeps every whole frame");
  if (cut < 0) return;
  VideoFrameWalk after;
  FuzzCheck(WalkVideoFrames(kMend, after), "a mended video still opens");
  FuzzCheck(after.wholeEnd == after.size && after.frames == before.frames && !after.partialFrame,
            "a mended video ends with its last whole frame");
  FuzzCheck(cut == before.size - before.wholeEnd, "the cut is the bytes after the whole frames");
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  StartFuzzInput();
  WriteDriveFile("VIDEO/FUZZ.VDO", InputText(data, size));
  ReadAsListed();
  std::vector<VideoPicture> pictures;
  PlayAndCopy(pictures);
  CheckCopy(pictures);
  MendAsContinued(data, size);
  return 0;
}
