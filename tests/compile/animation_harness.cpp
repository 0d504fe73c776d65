// The animation test support: documents from text, object files, video frames read back.
#include "compile/animation_harness.h"

#include <gtest/gtest.h>

#include "core/configuration_files.h"
#include "documents/object_file.h"
#include "video/video_reader.h"

namespace quendix {

// Gives the animation tests their inputs and reads back their results. TestAnimation turns plain
// text into a document, WriteObjectFile puts the objects it names on disk, and ReadVideoContents
// decodes a compiled video into whole pictures.
AnimationDocument TestAnimation(const std::string& video, const std::vector<PartText>& objects,
                                std::string_view camera, std::string_view light, const TimeDetails& time) {
  AnimationDocument document = NewAnimationDocument("TEST", ColorChart{});
  SetFieldText(document.videoName, video);
  // The values run from 0 to 60 and start over, so neighbouring entries differ and a chart that is
  // lost or shifted shows up in a comparison.
  for (int i = 0; i < 768; ++i) document.chart[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 61);
  document.parts = Parts(objects);
  document.cameraLines = Lines(camera);
  document.lightLines = Lines(light);
  SetFieldText(document.startingTime, time.start);
  SetFieldText(document.timeIncrement, time.increment);
  SetFieldText(document.frameCount, time.frames);
  return document;
}

void WriteObjectFile(const SystemConfig& config, const std::string& name, const std::vector<PartText>& parts) {
  ObjectDocument object = TestDocument(parts, "");
  GoToWorkDirectory(config.folders);
  // On failure this returns to the caller, which carries on without the file.
  ASSERT_TRUE(WriteObjectDocument(name + ".WBJ", object));
}

VideoContents ReadVideoContents(const std::string& dosPath) {
  VideoContents contents;
  VideoReader reader;
  contents.opened = OpenVideoReader(reader, dosPath, contents.palette) == VideoOpenResult::Opened;
  // Kept outside the loop because a record that is not a full picture is decoded over the frame
  // before it.
  VideoPicture picture{};
  while (contents.opened && !VideoReaderAtEnd(reader)) {
    FrameRecordHandle record = ReadNextVideoFrame(reader);
    // An unreadable record ends the reading; the frames decoded before it are still returned.
    if (!record) break;
    contents.full.push_back(IsFullPicture(*record));
    DecodeFrameRecord(*record, picture.data());
    contents.frames.push_back(picture);
  }
  return contents;
}

}  // namespace quendix
