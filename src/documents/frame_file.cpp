// Reading and writing video frame editor files, field by field, little-endian.
#include "documents/frame_file.h"

namespace quendix {

// Moves a frame document between memory and its file: the descriptions, a 16-bit line count, then
// the line records. Reading and writing must keep this same order. A failure up to the count means
// the file is no document, while one in the records gives a partial read.
DocumentReadResult ReadFrameDocument(std::string_view path, FrameDocument& document) {
  DocumentReadResult result;
  DosFileHandle file = OpenDocumentForReading(path, result);
  if (!file) return result;
  int count = 0;
  std::string problem;
  if (!ReadDescriptions(*file, document.descriptions)) return NotADocument("the file ends inside its header");
  if (!ReadSectionCount(*file, "the line count", "its header", kMaxFrameLines, count, problem)) {
    return NotADocument(problem);
  }
  if (!ReadLineRecords(*file, count, "frame details", document.lines, problem)) return PartialRead(problem);
  return {};
}

bool WriteFrameDocument(std::string_view path, const FrameDocument& document) {
  if (!LinesFitFile(document.lines, kMaxFrameLines)) return false;
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Write);
  if (!file) return false;
  bool written = WriteDescriptions(*file, document.descriptions) &&
                 WriteI16(*file, static_cast<std::int16_t>(document.lines.size())) &&
                 WriteLineRecords(*file, document.lines);
  // After a failed write CloseDosFile is skipped and the handle is simply dropped.
  return written && CloseDosFile(std::move(file));
}

}  // namespace quendix
