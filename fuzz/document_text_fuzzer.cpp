// Fuzz target: the readable text form packed into a document, saved, loaded, and unpacked again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "fuzz_machine.h"

namespace quendix {
namespace {

std::string TextOf(const AnyDocument& document) {
  if (const auto* object = std::get_if<ObjectDocument>(&document)) return ObjectDocumentText(*object);
  if (const auto* animation = std::get_if<AnimationDocument>(&document)) return AnimationDocumentText(*animation);
  return FrameDocumentText(std::get<FrameDocument>(document));
}

// Saves the document as its kind's file and loads it back (complete) into the same kind.
bool SaveAndLoad(const AnyDocument& document, AnyDocument& loaded) {
  if (const auto* object = std::get_if<ObjectDocument>(&document)) {
    ObjectDocument back = NewObjectDocument("FUZZ", ColorChart{});
    bool ok = WriteObjectDocument("C:\\WORK\\FUZZ.WBJ", *object) &&
              ReadObjectDocument("C:\\WORK\\FUZZ.WBJ", back).status == DocumentReadStatus::Complete;
    loaded = std::move(back);
    return ok;
  }
  if (const auto* animation = std::get_if<AnimationDocument>(&document)) {
    AnimationDocument back = NewAnimationDocument("FUZZ", ColorChart{});
    bool ok = WriteAnimationDocument("C:\\WORK\\FUZZ.WNM", *animation) &&
              ReadAnimationDocument("C:\\WORK\\FUZZ.WNM", back).status == DocumentReadStatus::Complete;
    loaded = std::move(back);
    return ok;
  }
  FrameDocument back = NewFrameDocument("FUZZ");
  bool ok = WriteFrameDocument("C:\\WORK\\FUZZ.WVF", std::get<FrameDocument>(document)) &&
            ReadFrameDocument("C:\\WORK\\FUZZ.WVF", back).status == DocumentReadStatus::Complete;
  loaded = std::move(back);
  return ok;
}

}  // namespace
}  // namespace quendix

// A text that packs is a document whose text form packs to the same document again; when it fits
// a file, the file loads as that document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  StartFuzzInput();
  std::string problem;
  std::optional<AnyDocument> document = ParseDocumentText(InputText(data, size), "FUZZ", problem);
  if (!document) {
    FuzzCheck(!problem.empty(), "a text that does not pack says why");
    return 0;
  }
  const std::string text = TextOf(*document);
  std::optional<AnyDocument> again = ParseDocumentText(text, "FUZZ", problem);
  FuzzCheck(again.has_value() && TextOf(*again) == text, "unpacked text packs to the same document");
  AnyDocument loaded;
  if (SaveAndLoad(*document, loaded)) FuzzCheck(TextOf(loaded) == text, "a packed document loads from its file unchanged");
  return 0;
}
