// Frame scripts run on a headless machine with a temporary drive C:, and the videos they write.
#include "frames/frame_script_fixture.h"

#include <cstdlib>
#include <sstream>

#include "video/video_file.h"
#include "platform/machine.h"

namespace quendix {

// AppendFullFrame takes its pixels from the display, so the picture is put on the screen for the
// call and the old screen is put back after it.
void FrameScriptTest::WriteVideo(const std::string& name, const Picture& picture) {
  const Picture before = Screen();
  Show(picture);
  ASSERT_GT(AppendFullFrame("C:\\VIDEO\\" + name + ".VDO", TheDisplay().graphics.data(), *config->colours.colorChart), 0);
  Show(before);
}

// A video that can't be opened gives an empty list. The flags are appended to full, which is not
// cleared first.
std::vector<Picture> FrameScriptTest::DecodeVideo(const std::string& name, std::vector<bool>* full) const {
  std::vector<Picture> pictures;
  VideoReader reader;
  ColorChart palette{};
  if (OpenVideoReader(reader, "C:\\VIDEO\\" + name + ".VDO", palette) != VideoOpenResult::Opened) return pictures;
  // One buffer serves the whole video, because a record may hold only changes to the frame before
  // it.
  VideoPicture picture{};
  while (!VideoReaderAtEnd(reader)) {
    FrameRecordHandle record = ReadNextVideoFrame(reader);
    if (!record) break;
    if (full != nullptr) full->push_back(IsFullPicture(*record));
    DecodeFrameRecord(*record, picture.data());
    pictures.emplace_back(picture.begin(), picture.end());
  }
  return pictures;
}

// Each line gives one number, and strtof makes 0 of a line that doesn't start with one.
std::vector<float> FrameScriptTest::ReadNumbers(const std::string& name) const {
  std::istringstream in(ReadHostFile("WORK/" + name + ".DAT"));
  std::vector<float> numbers;
  for (std::string line; std::getline(in, line);) numbers.push_back(std::strtof(line.c_str(), nullptr));
  return numbers;
}

}  // namespace quendix
