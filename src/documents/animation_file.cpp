// Reading and writing animation files, field by field, little-endian.
#include "documents/animation_file.h"

namespace quendix {

namespace {

constexpr const char* kHeader = "its header";

bool ReadAnimationHeader(DosFile& file, AnimationDocument& document) {
  return ReadFixedField(file, document.videoName) && ReadDescriptions(file, document.descriptions);
}

// Apart from ReadAnimationHeader because the three section counts lie between the two groups in
// the file.
bool ReadTimeFields(DosFile& file, AnimationDocument& document) {
  return ReadFixedField(file, document.startingTime) && ReadFixedField(file, document.timeIncrement) &&
         ReadFixedField(file, document.frameCount);
}

// The editor takes up to four digits for the number of frames: a field whose number is larger
// ("99999999", unterminated) comes from no editor and would ask for a hundred million frames.
bool FrameCountFitsEditor(const AnimationDocument& document) {
  // FieldText stops at the first zero or at the field's end, so a field without a terminator is
  // read no further than its size.
  const std::string text = FieldText(document.frameCount);
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '+')) ++at;
  long value = 0;
  // The loop ends as soon as value passes the limit, which keeps it from overflowing however many
  // digits follow: with a limit of 9999, "99999999" stops at 99999 after five digits.
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && value <= kMaxAnimationFrames; ++at) {
    value = value * 10 + (text[at] - '0');
  }
  // A field that is empty or starts with another character, such as a minus sign, leaves value at
  // 0 and passes.
  return value <= kMaxAnimationFrames;
}

bool AnimationFitsFile(const AnimationDocument& document) {
  return PartsFitFile(document.parts) && LinesFitFile(document.cameraLines, kMaxCameraLines) &&
         LinesFitFile(document.lightLines, kMaxLightLines);
}

}  // namespace

DocumentReadResult ReadAnimationDocument(std::string_view path, AnimationDocument& document) {
  DocumentReadResult result;
  DosFileHandle file = OpenDocumentForReading(path, result);
  if (!file) return result;
  int parts = 0, cameras = 0, lights = 0;
  std::string problem;
  if (!ReadAnimationHeader(*file, document)) return NotADocument("the file ends inside its header");
  // The counts are kept in locals because the time fields come before the records they measure.
  // Each is held against its maximum here, before any record is read.
  if (!ReadSectionCount(*file, "the object count", kHeader, kMaxObjectParts, parts, problem) ||
      !ReadSectionCount(*file, "the camera line count", kHeader, kMaxCameraLines, cameras, problem) ||
      !ReadSectionCount(*file, "the light line count", kHeader, kMaxLightLines, lights, problem)) {
    return NotADocument(problem);
  }
  if (!ReadTimeFields(*file, document)) return NotADocument("the file ends inside its header");
  if (!FrameCountFitsEditor(document)) return NotADocument("its number of frames is above 9999");
  // Up to this point a failure means the file is no animation at all; from here on it gives a
  // partial read, and the document keeps the sections read so far. The chain stops at the first
  // section that fails, so problem describes that one and the later sections are not touched.
  if (!ReadPartRecords(*file, parts, "object", document.parts, problem) ||
      !ReadLineRecords(*file, cameras, "camera details", document.cameraLines, problem) ||
      !ReadLineRecords(*file, lights, "light details", document.lightLines, problem)) {
    return PartialRead(problem);
  }
  if (!ReadChart(*file, document.chart)) return PartialRead("the file ends inside its color chart");
  return {};
}

bool WriteAnimationDocument(std::string_view path, const AnimationDocument& document) {
  // Checked before the file is opened for writing, so a document that is too large is refused
  // without touching the file at path.
  if (!AnimationFitsFile(document)) return false;
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Write);
  if (!file) return false;
  // The order is the one ReadAnimationDocument expects, with all three counts ahead of the time
  // fields and the records; a change here needs the same change there. The first write that fails
  // ends the chain.
  bool written = WriteFixedField(*file, document.videoName) && WriteDescriptions(*file, document.descriptions) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.parts.size())) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.cameraLines.size())) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.lightLines.size())) &&
                 WriteFixedField(*file, document.startingTime) && WriteFixedField(*file, document.timeIncrement) &&
                 WriteFixedField(*file, document.frameCount) && WritePartRecords(*file, document.parts) &&
                 WriteLineRecords(*file, document.cameraLines) && WriteLineRecords(*file, document.lightLines) &&
                 WriteChart(*file, document.chart);
  // The result of the close counts too: true means that every field was written and the file
  // closed without failure.
  return written && CloseDosFile(std::move(file));
}

}  // namespace quendix
