// The records the three editor files share: fixed fields, line records, object part records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/script_document.h"
#include "platform/dos_files.h"

namespace quendix {

// How far a document file could be read.
enum class DocumentReadStatus {
  Complete,      // every record was there and sound
  Partial,       // read as far as it is sound; the rest keeps its new-document defaults
  NotADocument,  // its header is short or its counts are beyond the capacities: nothing usable
  CannotOpen,    // it exists but cannot be read
};

struct DocumentReadResult {
  DocumentReadStatus status = DocumentReadStatus::Complete;
  std::string problem;  // what is wrong, for Partial and NotADocument ("object part 2 ends early")
};

// Reads a fixed field whole; false when the file ends first.
template <std::size_t N>
bool ReadFixedField(DosFile& file, std::array<char, N>& field) {
  return ReadDosFile(file, field.data(), N) == N;
}
template <std::size_t N>
bool WriteFixedField(DosFile& file, const std::array<char, N>& field) {
  return WriteDosFile(file, field.data(), N);
}

bool ReadDescriptions(DosFile& file, Descriptions& descriptions);
bool WriteDescriptions(DosFile& file, const Descriptions& descriptions);

// Reads a count; false (with the problem set) when the file ends inside the record being read
// ("its header") or the count is outside 0..capacity.
bool ReadSectionCount(DosFile& file, std::string_view what, std::string_view inside, int capacity, int& count,
                      std::string& problem);

// Reads count line records into lines, appending each complete, sound one. Returns false at the
// first record that the file cuts short or whose length is outside 0..255, with the problem set.
bool ReadLineRecords(DosFile& file, int count, std::string_view section, ScriptLines& lines, std::string& problem);
bool WriteLineRecords(DosFile& file, const ScriptLines& lines);

// Reads count object part records the same way; a part cut short keeps its complete lines.
bool ReadPartRecords(DosFile& file, int count, std::string_view kind, std::vector<ObjectPart>& parts,
                     std::string& problem);
bool WritePartRecords(DosFile& file, const std::vector<ObjectPart>& parts);

// The 768-byte chart, read whole or not at all.
bool ReadChart(DosFile& file, ColorChart& chart);
bool WriteChart(DosFile& file, const ColorChart& chart);

// True when the lines fit what a file may hold: at most capacity lines of at most 255 characters.
bool LinesFitFile(const ScriptLines& lines, int capacity);
bool PartsFitFile(const std::vector<ObjectPart>& parts);

// Opens an existing document file for reading; a failure sets the result to CannotOpen.
DosFileHandle OpenDocumentForReading(std::string_view path, DocumentReadResult& result);
// The result of a read that stopped at a problem: Partial, with the problem.
DocumentReadResult PartialRead(std::string problem);
DocumentReadResult NotADocument(std::string problem);

}  // namespace quendix
