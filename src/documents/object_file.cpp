// Reading and writing object files, field by field, little-endian.
#include "documents/object_file.h"

namespace quendix {

namespace {

// Moves an object document between memory and its file, whose parts follow one another without an
// index: descriptions, four counts, part records, the action, camera and light lines, the chart
// and an optional picture. ReadHeaderAndParts does the first stretch for both public readers, and
// ReadObjectDocument goes on from where it left the file. WriteObjectDocument has to write in
// exactly the order in which they read.
constexpr const char* kHeader = "its header";

// The optional picture after the chart: the marker 3, a uint16 length and the row-encoded data.
DocumentReadResult ReadStoredPicture(DosFile& file, FrameRecord& picture) {
  std::int16_t marker = 0;
  // A file that ends after the chart, or goes on with another value, counts as complete and has no
  // picture; the caller's record stays untouched.
  if (!ReadI16(file, marker) || marker != kPictureMarker) return {};
  std::uint16_t length = 0;
  if (!ReadU16(file, length)) return PartialRead("the file ends inside its stored picture");
  // Reads into a record of its own, so a short or damaged picture leaves the document's one as it
  // was.
  FrameRecord read = EmptyStoredPicture();
  read.data.resize(length);
  if (ReadDosFile(file, read.data.data(), length) != length) {
    return PartialRead("the file ends inside its stored picture");
  }
  read.dataLength = length;
  // A marker with length 0 is accepted as an empty picture, without the soundness check.
  if (length > 0 && !FrameRecordIsSound(read)) return PartialRead("its stored picture is damaged");
  picture = std::move(read);
  return {};
}

bool WriteStoredPicture(DosFile& file, const FrameRecord& picture) {
  // Without data not even the marker is written, so the file ends after the chart.
  if (picture.data.empty()) return true;
  return WriteI16(file, kPictureMarker) && WriteU16(file, static_cast<std::uint16_t>(picture.data.size())) &&
         WriteDosFile(file, picture.data.data(), picture.data.size());
}

bool ObjectFitsFile(const ObjectDocument& document) {
  // Checked before the file is opened for writing. These limits also keep the counts and the
  // picture length within their 16-bit fields.
  return PartsFitFile(document.parts) && LinesFitFile(document.actionLines, kMaxActionLines) &&
         LinesFitFile(document.cameraLines, kMaxCameraLines) && LinesFitFile(document.lightLines, kMaxLightLines) &&
         document.picture.data.size() <= 0xFFFF;
}

// The section counts of the header.
struct ObjectCounts {
  int parts = 0, actions = 0, cameras = 0, lights = 0;
};

// The header (descriptions and counts) and the object part records, which every reader of an
// object file takes. The result is Complete when both were sound.
DocumentReadResult ReadHeaderAndParts(DosFile& file, ObjectDocument& document, ObjectCounts& counts) {
  std::string problem;
  if (!ReadDescriptions(file, document.descriptions)) return NotADocument("the file ends inside its header");
  // The four counts stand together in front of the records, so a count that is refused stops the
  // reading before any part is read.
  if (!ReadSectionCount(file, "the object part count", kHeader, kMaxObjectParts, counts.parts, problem) ||
      !ReadSectionCount(file, "the action line count", kHeader, kMaxActionLines, counts.actions, problem) ||
      !ReadSectionCount(file, "the camera line count", kHeader, kMaxCameraLines, counts.cameras, problem) ||
      !ReadSectionCount(file, "the light line count", kHeader, kMaxLightLines, counts.lights, problem)) {
    return NotADocument(problem);
  }
  if (!ReadPartRecords(file, counts.parts, "object part", document.parts, problem)) return PartialRead(problem);
  return {};
}

}  // namespace

DocumentReadResult ReadObjectDocument(std::string_view path, ObjectDocument& document) {
  DocumentReadResult result;
  DosFileHandle file = OpenDocumentForReading(path, result);
  if (!file) return result;
  ObjectCounts counts;
  result = ReadHeaderAndParts(*file, document, counts);
  // Stops on a partial read as well: the lines that follow have no position of their own and can
  // be found only after the part records have been read in full.
  if (result.status != DocumentReadStatus::Complete) return result;
  std::string problem;
  if (!ReadLineRecords(*file, counts.actions, "action details", document.actionLines, problem) ||
      !ReadLineRecords(*file, counts.cameras, "camera details", document.cameraLines, problem) ||
      !ReadLineRecords(*file, counts.lights, "light details", document.lightLines, problem)) {
    return PartialRead(problem);
  }
  if (!ReadChart(*file, document.chart)) return PartialRead("the file ends inside its color chart");
  return ReadStoredPicture(*file, document.picture);
}

DocumentReadResult ReadObjectFileParts(std::string_view path, ObjectDocument& document) {
  DocumentReadResult result;
  DosFileHandle file = OpenDocumentForReading(path, result);
  if (!file) return result;
  ObjectCounts counts;
  // Complete covers just this stretch; a file cut off after its parts gets the same result here.
  return ReadHeaderAndParts(*file, document, counts);
}

bool WriteObjectDocument(std::string_view path, const ObjectDocument& document) {
  if (!ObjectFitsFile(document)) return false;
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Write);
  if (!file) return false;
  // The && chain fixes the order of the fields in the file and stops at the first write that
  // fails.
  bool written = WriteDescriptions(*file, document.descriptions) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.parts.size())) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.actionLines.size())) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.cameraLines.size())) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.lightLines.size())) &&
                 WritePartRecords(*file, document.parts) && WriteLineRecords(*file, document.actionLines) &&
                 WriteLineRecords(*file, document.cameraLines) && WriteLineRecords(*file, document.lightLines) &&
                 WriteChart(*file, document.chart) && WriteStoredPicture(*file, document.picture);
  return written && CloseDosFile(std::move(file));
}

}  // namespace quendix
