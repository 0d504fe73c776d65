// Reading and writing the records of the editor files, each stopping at the first unsound byte.
#include "documents/document_records.h"

namespace quendix {

bool ReadDescriptions(DosFile& file, Descriptions& descriptions) {
  for (DescriptionText& line : descriptions) {
    if (!ReadFixedField(file, line)) return false;
  }
  return true;
}

bool WriteDescriptions(DosFile& file, const Descriptions& descriptions) {
  for (const DescriptionText& line : descriptions) {
    if (!WriteFixedField(file, line)) return false;
  }
  return true;
}

// Every count in the editor files passes through here before it drives a loop. The parameter what
// names the count in a range problem, and inside names the record in a short-file problem; count
// is assigned only on success.
bool ReadSectionCount(DosFile& file, std::string_view what, std::string_view inside, int capacity, int& count,
                      std::string& problem) {
  std::int16_t value = 0;
  if (!ReadI16(file, value)) {
    problem = "the file ends inside " + std::string(inside);
    return false;
  }
  // The stored value is signed, so the bytes FF FF read as -1 and are refused here as well.
  if (value < 0 || value > capacity) {
    problem = std::string(what) + " " + std::to_string(value) + " is outside 0.." + std::to_string(capacity);
    return false;
  }
  count = value;
  return true;
}

namespace {

// One line record; false with the problem set when it is cut short or its length is impossible.
bool ReadLineRecord(DosFile& file, const std::string& where, std::string& line, std::string& problem) {
  std::int16_t length = 0;
  if (!ReadI16(file, length)) {
    problem = "the file ends before " + where;
    return false;
  }
  // Must come before the assign below: a negative length converted to size_t would ask for an
  // enormous string.
  if (length < 0 || length > kMaxLineLength) {
    problem = where + " has the length " + std::to_string(length) + ", outside 0.." + std::to_string(kMaxLineLength);
    return false;
  }
  line.assign(static_cast<std::size_t>(length), '\0');
  if (ReadDosFile(file, line.data(), line.size()) != line.size()) {
    problem = "the file ends inside " + where;
    return false;
  }
  return true;
}

}  // namespace

// Appends without clearing, so the caller passes an empty list for a fresh read. Problem texts
// number the lines from 1.
bool ReadLineRecords(DosFile& file, int count, std::string_view section, ScriptLines& lines, std::string& problem) {
  for (int i = 0; i < count; ++i) {
    std::string line;
    if (!ReadLineRecord(file, std::string(section) + " line " + std::to_string(i + 1), line, problem)) return false;
    lines.push_back(std::move(line));
  }
  return true;
}

// The length is narrowed to 16 bits without a test here, so callers check the lines with
// LinesFitFile or PartsFitFile first, as WriteAnimationDocument does.
bool WriteLineRecords(DosFile& file, const ScriptLines& lines) {
  for (const std::string& line : lines) {
    if (!WriteI16(file, static_cast<std::int16_t>(line.size())) || !WriteDosText(file, line)) return false;
  }
  return true;
}

bool ReadPartRecords(DosFile& file, int count, std::string_view kind, std::vector<ObjectPart>& parts,
                     std::string& problem) {
  for (int i = 0; i < count; ++i) {
    std::string where = std::string(kind) + " " + std::to_string(i + 1);
    ObjectPart part;
    int lineCount = 0;
    // A part whose name or line count cannot be read is not appended at all; only failures among
    // its lines leave a shortened part behind.
    if (!ReadFixedField(file, part.name)) {
      problem = "the file ends inside the name of " + where;
      return false;
    }
    if (!ReadSectionCount(file, "the line count of " + where, where, kMaxPartLines, lineCount, problem)) return false;
    // The outcome is held back until the part has been stored. If a part announces 5 lines and the
    // third is cut short, it is kept with 2 lines and the read then fails.
    bool sound = ReadLineRecords(file, lineCount, where, part.lines, problem);
    parts.push_back(std::move(part));
    if (!sound) return false;
  }
  return true;
}

// The line count goes between the name and the lines, where ReadPartRecords expects it.
bool WritePartRecords(DosFile& file, const std::vector<ObjectPart>& parts) {
  for (const ObjectPart& part : parts) {
    if (!WriteFixedField(file, part.name) || !WriteI16(file, static_cast<std::int16_t>(part.lines.size())) ||
        !WriteLineRecords(file, part.lines)) {
      return false;
    }
  }
  return true;
}

bool ReadChart(DosFile& file, ColorChart& chart) {
  // Read into a local first, so a file that ends early leaves the caller's chart as it was instead
  // of half replaced.
  ColorChart read{};
  if (ReadDosFile(file, read.data(), read.size()) != read.size()) return false;
  chart = read;
  return true;
}

bool WriteChart(DosFile& file, const ColorChart& chart) { return WriteDosFile(file, chart.data(), chart.size()); }

bool LinesFitFile(const ScriptLines& lines, int capacity) {
  if (lines.size() > static_cast<std::size_t>(capacity)) return false;
  for (const std::string& line : lines) {
    if (line.size() > static_cast<std::size_t>(kMaxLineLength)) return false;
  }
  return true;
}

// Checks the number of parts, then each part's line count and line lengths, so one oversized line
// anywhere makes the whole list unfit.
bool PartsFitFile(const std::vector<ObjectPart>& parts) {
  if (parts.size() > static_cast<std::size_t>(kMaxObjectParts)) return false;
  for (const ObjectPart& part : parts) {
    if (!LinesFitFile(part.lines, kMaxPartLines)) return false;
  }
  return true;
}

DosFileHandle OpenDocumentForReading(std::string_view path, DocumentReadResult& result) {
  DosFileHandle file = OpenDosFile(path, DosOpenMode::Read);
  // The result is touched only on failure; callers test the returned handle and pass the result on
  // when it is empty.
  if (!file) result = DocumentReadResult{DocumentReadStatus::CannotOpen, "it cannot be opened for reading"};
  return file;
}

DocumentReadResult PartialRead(std::string problem) {
  return DocumentReadResult{DocumentReadStatus::Partial, std::move(problem)};
}

// For failures in the header, before any records are read; once records have begun, PartialRead is
// the one to use.
DocumentReadResult NotADocument(std::string problem) {
  return DocumentReadResult{DocumentReadStatus::NotADocument, std::move(problem)};
}

}  // namespace quendix
