// Reading document arguments in either form, and the reports of those that could not be read whole.
#include "app/batch_documents.h"

#include <charconv>

#include "app/batch_output.h"
#include "documents/animation_file.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "documents/text_form_files.h"
#include "platform/dos_files.h"

namespace quendix {

namespace {

// Turns a document argument into a loaded document or a one-line problem to print.
// LoadDocumentArgument picks the kind from the extension, checks that the file is there, then
// hands over to ReadTextForm or ReadEditorFile. Both return a LoadedDocument whose document stays
// empty when problem is set, and LoadDocumentOrSay prints that problem. The kind number indexes
// both tables and must equal the AnyDocument index, so the three orders change together.
constexpr const char* kExtensions[] = {".WBJ", ".WNM", ".WVF"};  // in the order of AnyDocument
constexpr const char* kKindNames[] = {"an object", "an animation", "a video frame editor"};

// The match is exact, case included; -1 stands for every other extension, the empty one too.
int KindOfExtension(const std::string& extension) {
  for (int kind = 0; kind < 3; ++kind) {
    if (extension == kExtensions[kind]) return kind;
  }
  return -1;
}

// "line 12: problem" of the text reader as a compiler names it: "FILE:12:1: error: problem".
std::string TextProblemLine(const std::string& typed, const std::string& problem) {
  int line = 0;
  const std::string_view lead = "line ";
  // rfind from position 0 tests the start alone, so "line " further inside a problem does not
  // count.
  if (problem.rfind(lead, 0) == 0) {
    const char* begin = problem.data() + lead.size();
    auto [end, error] = std::from_chars(begin, problem.data() + problem.size(), line);
    if (error == std::errc() && std::string_view(end, 2) == ": ") {
      return typed + ":" + std::to_string(line) + ":1: error: " + std::string(end + 2);
    }
  }
  // A problem with no leading line number keeps its own words after the file name.
  return typed + ": " + problem;
}

// The caller passes a new document for the reader to fill; it is handed on only after a complete
// read, so a damaged file never yields a half-filled one.
template <typename Document>
LoadedDocument ReadEditorFile(const BatchFile& file, Document document,
                              DocumentReadResult (*read)(std::string_view, Document&)) {
  LoadedDocument loaded;
  const std::string problem = DocumentReadProblem(read(file.dosPath, document));
  if (!problem.empty()) {
    loaded.problem = file.typed + ": " + problem;
    return loaded;
  }
  loaded.document = std::move(document);
  return loaded;
}

LoadedDocument ReadTextForm(const BatchFile& file, int kind, const ColorChart& chart) {
  LoadedDocument loaded;
  std::string problem;
  // The parser writes the line positions straight into loaded, which is why loaded is declared
  // before the options.
  const TextParseOptions options{.lines = &loaded.lines, .chartWhenMissing = &chart};
  std::optional<AnyDocument> document = ReadTextFormFile(file.typed, file.baseName, problem, options);
  // A text can parse well and still be of the wrong kind: BALL.WBJ.txt holding an animation has
  // index 1 against kind 0, and the problem names .WNM.txt.
  if (!document) {
    loaded.problem = TextProblemLine(file.typed, problem);
  } else if (static_cast<int>(document->index()) != kind) {
    loaded.problem = file.typed + ": it holds " + kKindNames[document->index()] + " document, which is named NAME" +
                     kExtensions[document->index()] + ".txt";
  } else {
    loaded.document = std::move(document);
  }
  return loaded;
}

}  // namespace

std::string DocumentReadProblem(const DocumentReadResult& read) {
  if (read.status == DocumentReadStatus::Complete) return "";
  if (read.status == DocumentReadStatus::CannotOpen) return "it cannot be read";
  return "it is damaged: " + read.problem;
}

bool DocumentReadWhole(const BatchFile& file, const DocumentReadResult& read) {
  const std::string problem = DocumentReadProblem(read);
  if (!problem.empty()) PrintHostError(file.typed + ": " + problem);
  return problem.empty();
}

LoadedDocument LoadDocumentArgument(const BatchFile& file, const ColorChart& chart) {
  const int kind = KindOfExtension(file.extension);
  // Refused before the disk is looked at, so missing stays false here; only the next return sets
  // it.
  if (kind < 0) return {std::nullopt, {}, file.typed + ": an editor file ends in .WBJ, .WNM or .WVF", false};
  const bool there = file.textForm ? TextFormBeside(file.dosPath).has_value() : DosFileExists(file.dosPath);
  if (!there) return {std::nullopt, {}, "File not found: " + file.typed, true};
  if (file.textForm) return ReadTextForm(file, kind, chart);
  if (kind == 0) return ReadEditorFile(file, NewObjectDocument(file.baseName, chart), ReadObjectDocument);
  if (kind == 1) return ReadEditorFile(file, NewAnimationDocument(file.baseName, chart), ReadAnimationDocument);
  return ReadEditorFile(file, NewFrameDocument(file.baseName), ReadFrameDocument);
}

std::optional<AnyDocument> LoadDocumentOrSay(const BatchFile& file, const ColorChart& chart, DocumentTextLines* lines) {
  LoadedDocument loaded = LoadDocumentArgument(file, chart);
  if (!loaded.document) {
    PrintHostError(loaded.problem);
    return std::nullopt;
  }
  // Reached only on success: after a failure the caller's lines are untouched, and an editor file
  // leaves them empty.
  if (lines) *lines = std::move(loaded.lines);
  // A member is not moved implicitly on return; without std::move the whole document would be
  // copied.
  return std::move(loaded.document);
}

}  // namespace quendix
