// Reading the text form of a document from its file, and an animation's objects in either form.
#include "documents/text_form_files.h"

#include "core/system_config.h"
#include "documents/object_file.h"
#include "platform/dos_files.h"

namespace quendix {

// Looks for the text beside an editor file, reads it whole and parses it into whichever document
// kind it holds. Failures travel up as an empty optional plus a problem text, which the object
// reader turns into a status.
std::optional<std::string> TextFormBeside(std::string_view dosPath) { return HostFileBeside(dosPath, kTextFormSuffix); }

std::optional<AnyDocument> ReadTextFormFile(const std::string& hostPath, const std::string& name, std::string& problem,
                                            const TextParseOptions& options) {
  const std::optional<std::string> text = ReadHostFile(hostPath);
  if (!text) {
    problem = "it cannot be read";
    return std::nullopt;
  }
  return ParseDocumentText(*text, name, problem, options);
}

bool ObjectFileOrTextExists(std::string_view dosPath) {
  return DosFileExists(dosPath) || TextFormBeside(dosPath).has_value();
}

DocumentReadResult ReadObjectPartsEitherForm(std::string_view dosPath, ObjectDocument& document) {
  if (DosFileExists(dosPath)) return ReadObjectFileParts(dosPath, document);
  const std::optional<std::string> text = TextFormBeside(dosPath);
  // Reached only when both forms are absent, so a missing object is told apart from a text that
  // fails to parse.
  if (!text) return {DocumentReadStatus::CannotOpen, ""};
  std::string problem;
  const TextParseOptions options{.chartWhenMissing = &document.chart};  // only the parts are taken
  std::optional<AnyDocument> read = ReadTextFormFile(*text, FieldText(document.name), problem, options);
  if (!read) return {DocumentReadStatus::NotADocument, problem};
  // A well-formed animation text parses too and is turned away here. The pointer reaches into
  // read, which must outlive the move below.
  ObjectDocument* object = std::get_if<ObjectDocument>(&*read);
  if (!object) return {DocumentReadStatus::NotADocument, "it is no object document"};
  // Assigned only after every check, so a rejected text leaves the caller's descriptions and parts
  // as they were.
  document.descriptions = object->descriptions;
  document.parts = std::move(object->parts);
  return {};
}

}  // namespace quendix
