// Fuzz target: frame range files from elsewhere, joined by quendix-batch join as a user runs it,
// with the quendix.var beside the last of them. What join accepts becomes the header of a whole
// compile and the frames of the files in the order given, which info and the video reader read
// to the end when they read every file given; what it refuses leaves nothing written. info and
// the range mark read every file.
//
// Input: the order of the files (up to six of the letters A, B, C), the files A.VDO, B.VDO and
// C.VDO, then quendix.var, joined by the part separator.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_dispatch.h"
#include "core/error_channel.h"
#include "fuzz_machine.h"
#include "video/video_range.h"
#include "video/video_reader.h"

namespace quendix {
namespace {

constexpr std::size_t kMostInputs = 6;

struct ReadToEnd {
  bool whole = false;  // every frame decoded, up to the end of the file
  int frames = 0;      // frames decoded
};

ReadToEnd DecodeAll(const std::string& dosPath) {
  VideoReader reader;
  ColorChart palette{};
  ReadToEnd read;
  if (OpenVideoReader(reader, dosPath, palette) != VideoOpenResult::Opened) return read;
  auto picture = std::make_unique<VideoPicture>();
  FrameReadResult result;
  while ((result = DecodeNextVideoFrame(reader, *picture)).status == FrameReadStatus::Drawn) ++read.frames;
  TakePendingError();
  read.whole = result.status == FrameReadStatus::EndOfFile;
  return read;
}

// Runs quendix-batch as a command line would, then gives the drive back to this target's paths.
int RunCommand(const std::vector<std::string>& arguments) {
  const int status = RunBatch(arguments, DriveHostPath(""));
  StartFuzzLine();
  FuzzCheck(status == 0 || status == 1, "a command ends with success or a failure, never wrong usage");
  return status;
}

// The range mark reads back as the bytes it was read from.
void CheckRangeMark(const std::string& dosPath) {
  VideoHeaderTail tail{};
  if (!ReadVideoHeaderTail(dosPath, tail)) return;
  const std::optional<VideoRange> range = DecodeVideoRange(tail);
  if (!range) return;
  FuzzCheck(range->first >= 0 && range->count >= 1 && range->first <= INT32_MAX - range->count,
            "a range names frames that exist");
  const VideoHeaderTail again = EncodeVideoRange(*range);
  FuzzCheck(std::equal(again.begin(), again.begin() + 14, tail.begin()), "a range mark encodes back to its bytes");
}

// The joined file: one header of a whole compile, then the frames of the inputs as they were.
void CheckJoined(const std::vector<std::string>& names, bool everyInputWhole, int frames) {
  const std::string joined = ReadDriveFile("OUT.VDO");
  std::string expected = ReadDriveFile("PARTS/" + names[0]).substr(0, kVideoFramesOffset);
  std::fill(expected.begin() + 2, expected.begin() + kVideoHeaderBytes, '\0');
  for (const std::string& name : names) expected += ReadDriveFile("PARTS/" + name).substr(kVideoFramesOffset);
  FuzzCheck(joined == expected, "the joined file is a header and the frames of the inputs in order");
  const ReadToEnd read = DecodeAll("C:\\OUT.VDO");
  FuzzCheck(!everyInputWhole || (read.whole && read.frames == frames), "the joined file plays to its end");
  FuzzCheck((RunCommand({"info", DriveHostPath("OUT.VDO")}) == 0) == read.whole, "info reads what plays");
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  StartFuzzInput();
  const std::vector<std::string_view> parts = SplitParts(InputText(data, size), 5);
  std::filesystem::create_directory(DriveHostPath("PARTS"));
  const char* const files[] = {"A.VDO", "B.VDO", "C.VDO"};
  for (int k = 0; k < 3; ++k) WriteDriveFile(std::string("PARTS/") + files[k], parts[static_cast<std::size_t>(k + 1)]);
  WriteDriveFile("PARTS/QUENDIX.VAR", parts[4]);

  std::vector<std::string> names;
  std::vector<std::string> arguments{"join"};
  bool everyInputWhole = true;
  int frames = 0;
  for (char letter : parts[0].substr(0, kMostInputs)) {
    if (letter < 'A' || letter > 'C') continue;
    names.push_back(std::string(1, letter) + ".VDO");
    arguments.push_back(DriveHostPath("PARTS/" + names.back()));
  }
  if (names.empty()) names.push_back("A.VDO"), arguments.push_back(DriveHostPath("PARTS/A.VDO"));
  for (const char* file : files) {
    const std::string dosPath = std::string("C:\\PARTS\\") + file;
    CheckRangeMark(dosPath);
    RunCommand({"info", DriveHostPath(std::string("PARTS/") + file)});
  }
  for (const std::string& name : names) {
    const ReadToEnd read = DecodeAll("C:\\PARTS\\" + name);
    everyInputWhole = everyInputWhole && read.whole;
    frames += read.frames;
  }
  arguments.insert(arguments.end(), {"-o", DriveHostPath("OUT.VDO")});
  const int status = RunCommand(arguments);
  if (status != 0) {
    FuzzCheck(!DriveFileExists("OUT.VDO") && !DriveFileExists("QUENDIX.VAR"), "a refused join writes nothing");
    return 0;
  }
  CheckJoined(names, everyInputWhole, frames);
  if (DriveFileExists("QUENDIX.VAR")) {
    const std::string carried = ReadDriveFile("QUENDIX.VAR");
    const std::string beside(parts[4]);
    FuzzCheck(carried.size() == beside.size() && carried.compare(0, 4, std::string("OUT\0", 4)) == 0 &&
                  carried.compare(16, std::string::npos, beside, 16) == 0,
              "the variables carried are those beside the last file, under the joined name");
  }
  return 0;
}
