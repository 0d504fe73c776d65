// Fuzz target: an animation file (.WNM) loaded, checked against its work directory, saved and loaded again.
#include <cstddef>
#include <cstdint>

#include "core/error_channel.h"
#include "documents/animation_file.h"
#include "document_round_trip.h"
#include "interpreter/document_checks.h"

namespace quendix {
namespace {

// The check looks up every object as NAME.WBJ in the work directory; one object file is there.
void UseAnimation(AnimationDocument& document) {
  WriteDriveFile("WORK/BALL.WBJ", "");
  SystemConfig config;
  CheckAnimationDocument(document, config);
  FindFailingLines(document);
  AnimationFrameCount(document);
  TakePendingError();
}

const DocumentFunctions<AnimationDocument> kAnimationFile{
    ".WNM", [] { return NewAnimationDocument("FUZZ", ColorChart{}); }, ReadAnimationDocument, WriteAnimationDocument,
    AnimationDocumentText, UseAnimation};

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quendix::StartFuzzInput();
  quendix::FuzzDocumentFile(quendix::InputText(data, size), quendix::kAnimationFile);
  return 0;
}
