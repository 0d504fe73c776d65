// What every editor file target checks: a file is read as far as it is sound, and what was read
// survives saving, loading, and the text form in both directions unchanged.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "documents/document_records.h"
#include "documents/document_text.h"
#include "fuzz_machine.h"

namespace quendix {

// The functions of one kind of editor file.
template <class Document>
struct DocumentFunctions {
  const char* extension;  // ".WBJ"
  Document (*make)();     // a new document named FUZZ, as a load starts it
  DocumentReadResult (*read)(std::string_view path, Document& document);
  bool (*write)(std::string_view path, const Document& document);
  std::string (*text)(const Document& document);
  void (*use)(Document& document);  // what the environment does with a loaded document
};

// Loads the input as C:\WORK\FUZZ<ext>; a document that was read at all must save, load back
// complete and equal, and give the same document and the same file bytes through its text form.
// A complete read saves as a prefix of the input (bytes after the document are not kept) before
// it is used; what the environment then does with it (a check upper-cases letters in its lines,
// as an execution does) must save and load back the same way.
template <class Document>
void FuzzDocumentFile(std::string_view input, const DocumentFunctions<Document>& kind) {
  const std::string name = std::string("FUZZ") + kind.extension;
  WriteDriveFile("WORK/" + name, input);
  Document document = kind.make();
  DocumentReadResult result = kind.read("C:\\WORK\\" + name, document);
  if (result.status == DocumentReadStatus::NotADocument || result.status == DocumentReadStatus::CannotOpen) return;
  if (result.status == DocumentReadStatus::Complete) {
    FuzzCheck(kind.write("C:\\VIDEO\\" + name, document), "a document that was read can be saved");
    const std::string asRead = ReadDriveFile("VIDEO/" + name);
    FuzzCheck(input.substr(0, asRead.size()) == asRead, "a complete file saves as its own bytes");
  }
  kind.use(document);

  FuzzCheck(kind.write("C:\\VIDEO\\" + name, document), "a document that was read can be saved");
  const std::string saved = ReadDriveFile("VIDEO/" + name);
  Document loaded = kind.make();
  FuzzCheck(kind.read("C:\\VIDEO\\" + name, loaded).status == DocumentReadStatus::Complete, "a saved file loads complete");
  const std::string text = kind.text(document);
  FuzzCheck(kind.text(loaded) == text, "a saved file loads as the same document");

  std::string problem;
  std::optional<AnyDocument> packed = ParseDocumentText(text, "FUZZ", problem);
  FuzzCheck(packed.has_value() && std::holds_alternative<Document>(*packed), "the text form packs again");
  const Document& fromText = std::get<Document>(*packed);
  FuzzCheck(kind.text(fromText) == text, "the text form packs as the same document");
  FuzzCheck(kind.write("C:\\WORK\\PACKED" + std::string(kind.extension), fromText), "a packed document can be saved");
  FuzzCheck(ReadDriveFile("WORK/PACKED" + std::string(kind.extension)) == saved, "unpack then pack gives back the bytes");
}

}  // namespace quendix
