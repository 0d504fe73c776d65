// Reading and writing animation files, field by field, little-endian.
#include "documents/animation_file.h"

namespace quendix {

namespace {

constexpr const char* kHeader = "its header";

bool ReadAnimationHeader(DosFile& file, AnimationDocument& document) {
  return ReadFixedField(file, document.videoName) && ReadDescriptions(file, document.descriptions);
}

// Kept apart from ReadAnimationHeader because the three section counts lie between the
// descriptions and these fields in the file.
bool ReadTimeFields(DosFile& file, AnimationDocument& document) {
  return ReadFixedField(file, document.startingTime) && ReadFixedField(file, document.timeIncrement) &&
         ReadFixedField(file, document.frameCount);
}

// Uses the same capacities as the reader, so a document that passes never gets a count or line
// length that ReadAnimationDocument would refuse.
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
  // The chain stops at the first bad count, so problem describes that one. The counts stay in
  // locals until the whole header has been read; no record is read before that.
  if (!ReadSectionCount(*file, "the object count", kHeader, kMaxObjectParts, parts, problem) ||
      !ReadSectionCount(*file, "the camera line count", kHeader, kMaxCameraLines, cameras, problem) ||
      !ReadSectionCount(*file, "the light line count", kHeader, kMaxLightLines, lights, problem)) {
    return NotADocument(problem);
  }
  if (!ReadTimeFields(*file, document)) return NotADocument("the file ends inside its header");
  // From here a failure is only partial, because the header is sound and the records appended so
  // far stay in the document. Reading cannot resume after a bad record: each line's start is known
  // only from the lengths before it, so the later sections and the chart are given up too.
  if (!ReadPartRecords(*file, parts, "object", document.parts, problem) ||
      !ReadLineRecords(*file, cameras, "camera details", document.cameraLines, problem) ||
      !ReadLineRecords(*file, lights, "light details", document.lightLines, problem)) {
    return PartialRead(problem);
  }
  if (!ReadChart(*file, document.chart)) return PartialRead("the file ends inside its color chart");
  // An empty result means Complete with no problem text, the defaults of DocumentReadResult.
  return {};
}

bool WriteAnimationDocument(std::string_view path, const AnimationDocument& document) {
  // Tested before the file is opened, so a document that is too large is refused without touching
  // the disk.
  if (!AnimationFitsFile(document)) return false;
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Write);
  if (!file) return false;
  // The order must mirror ReadAnimationDocument, with all three counts ahead of the time fields
  // and records, since the file holds no tags to tell one field from another. The first failed
  // write skips the rest.
  bool written = WriteFixedField(*file, document.videoName) && WriteDescriptions(*file, document.descriptions) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.parts.size())) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.cameraLines.size())) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.lightLines.size())) &&
                 WriteFixedField(*file, document.startingTime) && WriteFixedField(*file, document.timeIncrement) &&
                 WriteFixedField(*file, document.frameCount) && WritePartRecords(*file, document.parts) &&
                 WriteLineRecords(*file, document.cameraLines) && WriteLineRecords(*file, document.lightLines) &&
                 WriteChart(*file, document.chart);
  // Closing is part of the result: a document counts as written only when the close succeeds as
  // well.
  return written && CloseDosFile(std::move(file));
}

}  // namespace quendix
