// Fuzz target: a video frame editor file (.WVF) loaded, checked, saved and loaded again.
#include <cstddef>
#include <cstdint>

#include "core/error_channel.h"
#include "documents/frame_file.h"
#include "document_round_trip.h"
#include "interpreter/document_checks.h"

namespace quendix {
namespace {

void UseFrameDocument(FrameDocument& document) {
  CheckFrameDocument(document);
  FindFailingLines(document);
  TakePendingError();
}

const DocumentFunctions<FrameDocument> kFrameFile{
    ".WVF", [] { return NewFrameDocument("FUZZ"); }, ReadFrameDocument, WriteFrameDocument, FrameDocumentText,
    UseFrameDocument};

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quendix::StartFuzzInput();
  quendix::FuzzDocumentFile(quendix::InputText(data, size), quendix::kFrameFile);
  return 0;
}
