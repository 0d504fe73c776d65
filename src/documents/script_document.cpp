// New script documents with their defaults.
#include "documents/script_document.h"

#include "platform/machine.h"

namespace quendix {

// Makes the starting state of the three kinds of document. The readers put what they find on top,
// so these defaults remain wherever a file or text gives nothing. The empty picture already has
// the screen's size, against which stored data is checked.
FrameRecord EmptyStoredPicture() {
  FrameRecord picture;
  picture.width = kScreenWidth;
  picture.height = kScreenHeight;
  return picture;
}

ObjectDocument NewObjectDocument(const std::string& name, const ColorChart& chart) {
  ObjectDocument document;
  SetFieldText(document.name, name);
  document.chart = chart;
  document.picture = EmptyStoredPicture();
  return document;
}

AnimationDocument NewAnimationDocument(const std::string& name, const ColorChart& chart) {
  AnimationDocument document;
  SetFieldText(document.name, name);
  SetFieldText(document.videoName, name);
  // Times and the frame count are kept as typed text, so their defaults are strings too.
  SetFieldText(document.startingTime, "0");
  SetFieldText(document.timeIncrement, "0");
  SetFieldText(document.frameCount, "1");
  document.chart = chart;
  return document;
}

FrameDocument NewFrameDocument(const std::string& name) {
  FrameDocument document;
  SetFieldText(document.name, name);
  return document;
}

}  // namespace quendix
