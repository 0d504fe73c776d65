// Naming the failing lines of documents by their place in the file given.
#include "app/batch_line_errors.h"

#include <algorithm>

#include "app/batch_output.h"
#include "documents/text_escapes.h"
#include "documents/text_form_files.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/cp437.h"
#include "script/syntax_check.h"

namespace quendix {

namespace {

// Turns a section, a line index and a byte offset into a file, line and column, and builds or
// prints error lines from them. Reports of a failed check locate the refused word first, while
// run-time errors find their section by comparing the interpreter's context text with fixed
// phrases. Both then go through PlaceOfScriptLine, which uses the recorded places of a text form
// or else counts within the section. Two more reports go through an animation's object list and
// test the files in the current directory, so that directory must be set beforehand.
int CodePoints(std::string_view utf8) {
  int count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes C3 A9
  // add one column.
  for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The characters of the text form in front of byte offset of a line: the escapes as the writer
// makes them inside a line (a sentinel keeps a blank before the offset from reading as the last).
int TextColumnsBefore(const std::string& text, int offset) {
  const std::string escaped = EscapeCp437(text.substr(0, static_cast<std::size_t>(offset)) + "x");
  // Takes the sentinel off again. One byte may be escaped to several characters, so the byte
  // offset itself would give the wrong column.
  return CodePoints(escaped) - 1;
}

// The result points into lines, which must outlive it. It is null for a part index outside the
// recorded parts, and the caller then falls back to counting in the section.
const std::vector<TextPlace>* SectionPlaces(const DocumentTextLines& lines, DocumentSection section, int part) {
  switch (section) {
    case DocumentSection::Part:
      return part >= 0 && static_cast<std::size_t>(part) < lines.parts.size() ? &lines.parts[part] : nullptr;
    case DocumentSection::Action: return &lines.action;
    case DocumentSection::Camera: return &lines.camera;
    case DocumentSection::Light: return &lines.light;
    case DocumentSection::Frame: return &lines.frame;
  }
  return nullptr;
}

// The message and the word refused: "Syntax error in action details: "PLOTT"".
std::string MessageWithWord(const FailingLine& failing, const LineFault& fault) {
  // A negative offset means that no word was located, and a length of 0 that the fault is at the
  // end of the line, where there is no word to quote.
  if (fault.offset < 0) return failing.message;
  if (fault.length == 0) return failing.message + ": end of line";
  return failing.message + ": \"" + failing.text.substr(static_cast<std::size_t>(fault.offset),
                                                        static_cast<std::size_t>(fault.length)) + "\"";
}

}  // namespace

BatchParameter ErrorFormatOption() { return {.name = "--format", .value = BatchValue::Text}; }

// A refused value also returns Compiler, so the caller has to look at problem to tell it from a
// valid choice. On success problem is left as it was.
ErrorFormat ErrorFormatOf(const BatchRun& run, std::string& problem) {
  const std::optional<std::string> format = OptionValue(run, "--format");
  if (!format || *format == "compiler") return ErrorFormat::Compiler;
  if (*format == "plain") return ErrorFormat::Plain;
  problem = "--format takes plain or compiler";
  return ErrorFormat::Compiler;
}

ScriptLinePlace PlaceOfScriptLine(const BatchFile& file, const DocumentTextLines& lines, DocumentSection section,
                                  int part, int index, const std::string& text, int offset) {
  // A fault without a located word has a negative offset and is shown at the start of the line.
  offset = std::max(offset, 0);
  if (file.textForm) {
    const std::vector<TextPlace>* places = SectionPlaces(lines, section, part);
    if (places && index >= 0 && static_cast<std::size_t>(index) < places->size()) {
      const TextPlace& place = (*places)[index];
      // The recorded column is where the line's text begins in the file: with column 5 and four
      // plain characters before the fault, the result is 9.
      return {place.line, place.column + TextColumnsBefore(text, offset)};
    }
  }
  // Index and offset count from 0, the printed place from 1. A text form without a recorded place
  // for this line ends here too.
  return {index + 1, offset + 1};
}

// Only the message is converted to UTF-8, so callers must pass it in code page 437; converted text
// would be converted twice.
std::string CompilerErrorLine(const BatchFile& file, ScriptLinePlace place, const std::string& cp437Message) {
  return file.typed + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
         ": error: " + Cp437ToUtf8(cp437Message);
}

std::vector<std::string> FailingLineReports(const BatchFile& file, const DocumentTextLines& lines,
                                            const std::vector<FailingLine>& failing, ErrorFormat format) {
  std::vector<std::string> out;
  for (const FailingLine& line : failing) {
    if (format == ErrorFormat::Plain) {
      out.push_back(file.typed + ": " + Cp437ToUtf8(line.place + ", line " + std::to_string(line.line) + ": " + line.text));
      continue;
    }
    const LineFault fault = LocateLineFault(line.kind, line.text);
    // A FailingLine counts its lines from 1, while the recorded places are indexed from 0.
    const ScriptLinePlace place = PlaceOfScriptLine(file, lines, line.section, line.part, line.line - 1, line.text,
                                                    fault.offset);
    std::string message = MessageWithWord(line, fault);
    if (!file.textForm) message += " (" + line.place + ", line " + std::to_string(line.line) + ")";
    out.push_back(CompilerErrorLine(file, place, message));
  }
  return out;
}

namespace {

// The section a run-time error happened in, as the interpreter's error context names it.
struct ErrorSection {
  // Points into the document's own lines. Null means that no section matched, and
  // PrintErrorInSection then prints nothing.
  const ScriptLines* lines = nullptr;
  DocumentSection section = DocumentSection::Action;
  int part = -1;
  std::string place;  // "action details", "object part WHEEL"
};

void PrintErrorInSection(const BatchFile& file, const DocumentTextLines& lines, const ErrorSection& at,
                         const SystemConfig& config, int code, const std::string& lead) {
  const int index = config.errors.line;
  // The line comes from the error context, so it is checked against the section before it is used
  // as an index.
  if (!at.lines || index < 0 || static_cast<std::size_t>(index) >= at.lines->size()) return;
  const std::string& text = (*at.lines)[index];
  // Points at the first character that is not a blank: three leading blanks give offset 3. For a
  // blank line the search returns npos, which min cuts to the length of the text.
  const int statement = static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));
  const ScriptLinePlace where = PlaceOfScriptLine(file, lines, at.section, at.part, index, text, statement);
  std::string message = lead + ErrorReportLine(config, code);
  if (!file.textForm) message += " (" + at.place + ", line " + std::to_string(index + 1) + ")";
  PrintHostError(CompilerErrorLine(file, where, message));
}

// Camera and light details, which every document with pictures has.
bool CameraOrLight(const std::string& context, const ScriptLines& camera, const ScriptLines& light, ErrorSection& at) {
  // The context must match the whole phrase. With another context at stays untouched and the
  // caller may try its own sections.
  if (context == "Error in camera details") {
    at = {&camera, DocumentSection::Camera, -1, "camera details"};
  } else if (context == "Error in light details") {
    at = {&light, DocumentSection::Light, -1, "light details"};
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Action details are tried first, then camera and light, then the object parts by name. An error
// that fits none of them prints nothing.
void PrintRunTimeErrorPlace(const BatchFile& file, const DocumentTextLines& lines, const ObjectDocument& document,
                            const SystemConfig& config, int code, ErrorFormat format) {
  if (format != ErrorFormat::Compiler) return;
  const std::string& context = config.errors.context;
  const std::string partLead = "Error in object part ";
  ErrorSection at;
  if (context == "Error in action details") {
    at = {&document.actionLines, DocumentSection::Action, -1, "action details"};
  } else if (!CameraOrLight(context, document.cameraLines, document.lightLines, at) && context.rfind(partLead, 0) == 0) {
    // Stops at the first part of that name, so of two parts with the same name the earlier one is
    // reported.
    for (std::size_t k = 0; k < document.parts.size() && !at.lines; ++k) {
      if (FieldText(document.parts[k].name) != context.substr(partLead.size())) continue;
      at = {&document.parts[k].lines, DocumentSection::Part, static_cast<int>(k), "object part " + context.substr(partLead.size())};
    }
  }
  PrintErrorInSection(file, lines, at, config, code, "");
}

void PrintAnimationErrorPlace(const BatchFile& file, const DocumentTextLines& lines, const AnimationDocument& document,
                              const std::string& objectName, int frame, const SystemConfig& config, int code,
                              ErrorFormat format) {
  if (format != ErrorFormat::Compiler) return;
  const std::string& context = config.errors.context;
  ErrorSection at;
  if (context == "Error in action details") {
    // Here the action details belong to the object that ran, so its entry in the animation
    // supplies the lines. An object listed twice is reported at its first entry.
    for (std::size_t k = 0; k < ListedObjects(document) && !at.lines; ++k) {
      if (FieldText(document.parts[k].name) != objectName) continue;
      at = {&document.parts[k].lines, DocumentSection::Part, static_cast<int>(k), objectName + " action details"};
    }
  } else {
    // The result can be ignored: without a match at.lines stays null and nothing is printed.
    CameraOrLight(context, document.cameraLines, document.lightLines, at);
  }
  PrintErrorInSection(file, lines, at, config, code, "Break in frame " + std::to_string(frame) + ": ");
}

std::vector<std::string> MissingObjectReports(const BatchFile& file, const DocumentTextLines& lines,
                                              const AnimationDocument& document, ErrorFormat format) {
  std::vector<std::string> out;
  if (format != ErrorFormat::Compiler || !file.textForm) return out;
  for (std::size_t k = 0; k < ListedObjects(document) && k < lines.partLines.size(); ++k) {
    const std::string name = FieldText(document.parts[k].name);
    const std::string fileName = name + ".WBJ";
    // A name that does not fit 8.3, such as one of nine letters, counts as not found without a
    // look at the disk.
    if (FitsEightDotThree(fileName) && ObjectFileOrTextExists(fileName)) continue;
    out.push_back(CompilerErrorLine(file, {lines.partLines[k], 1}, name + " file not found"));
  }
  return out;
}

std::vector<std::string> ShadowedTextForms(const BatchFile& file, const DocumentTextLines& lines,
                                           const AnimationDocument& document) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < ListedObjects(document); ++k) {
    const std::string fileName = FieldText(document.parts[k].name) + ".WBJ";
    // Warns only when both forms exist; an object with one form, or with a name that cannot be a
    // DOS file, is passed over.
    if (!FitsEightDotThree(fileName) || !DosFileExists(fileName) || !TextFormBeside(fileName)) continue;
    // An editor file has no line for its entries, so the warning then carries the file name alone.
    const std::string place = file.textForm && k < lines.partLines.size()
                                  ? file.typed + ":" + std::to_string(lines.partLines[k]) + ":1"
                                  : file.typed;
    out.push_back(place + ": warning: " + Cp437ToUtf8(fileName) + " is read, not the text " + Cp437ToUtf8(fileName) +
                  std::string(kTextFormSuffix) + " beside it");
  }
  return out;
}

void PrintCheckFailure(const BatchFile& file, const DocumentTextLines& lines, const std::vector<FailingLine>& failing,
                       const std::string& cp437Message, ErrorFormat format) {
  if (format == ErrorFormat::Compiler) {
    // The located lines come first and the general message closes the output. With an empty list
    // only that message is printed.
    for (const std::string& line : FailingLineReports(file, lines, failing, format)) PrintHostError(line);
  }
  PrintBatchError(cp437Message);
}

}  // namespace quendix
