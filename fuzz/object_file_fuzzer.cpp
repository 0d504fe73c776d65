// Fuzz target: an object file (.WBJ) loaded, checked, its stored picture shown, saved and loaded again.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/error_channel.h"
#include "documents/object_file.h"
#include "document_round_trip.h"
#include "interpreter/document_checks.h"
#include "video/frame_record.h"

namespace quendix {
namespace {

// The document check, and the stored picture decoded as the editor's picture key shows it.
void UseObject(ObjectDocument& document) {
  CheckObjectDocument(document);
  FindFailingLines(document);
  if (document.picture.dataLength > 0) {
    static std::array<std::uint8_t, 320 * 200> picture;
    FuzzCheck(DecodeFrameRecord(document.picture, picture.data()), "a stored picture that was read decodes");
  }
  TakePendingError();
}

const DocumentFunctions<ObjectDocument> kObjectFile{
    ".WBJ", [] { return NewObjectDocument("FUZZ", ColorChart{}); }, ReadObjectDocument, WriteObjectDocument,
    ObjectDocumentText, UseObject};

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quendix::StartFuzzInput();
  quendix::FuzzDocumentFile(quendix::InputText(data, size), quendix::kObjectFile);
  return 0;
}
